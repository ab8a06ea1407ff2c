#pragma once

#include "display/FrameAnimation.h"

#include <QPointF>
#include <memory>
#include <vector>

namespace ink {

class Graphics;
class SvgArt;

// The help ("help"): a short animated tour over the whole screen. On frame 1 it rests on a welcome
// card with helpButton and skipButton; releasing helpButton plays the tour from frame 2: focus a
// panel, pick a tool and a colour, draw, undo through the edit menu, go back to the page, save.
// On its last frame it hides itself; releasing skipButton goes there at once. Every drawing of the
// tour is a function of the frame number, so any frame can be entered directly.
class HelpOverlay : public FrameAnimation {
public:
    static constexpr int frameCount = 727;
    // The finger presses for pressFrames frames from each tap: on the edit menu's face, which opens
    // the menu, and then on its undo button, which takes the scribble away and closes the menu.
    static constexpr int pressFrames = 6;
    static constexpr int editMenuTap = 446;
    static constexpr int undoTap = 478;

    HelpOverlay(); // hidden, on frame 1

    // Visible and stopped on frame 1.
    void showAtRest();

    NodePtr helpButton;
    NodePtr skipButton;

private:
    struct Stroke {
        int firstFrame;
        int lastFrame;
        std::vector<QPointF> points; // in the miniature panel's coordinates
    };

    void buildWelcome();
    void buildTour();
    void buildMiniToolBar();
    void buildMiniEditMenu();
    void showFrame(int frame);
    void placeMiniFocus(int frame);
    void drawStrokes(int frame);
    QPointF fingerAt(int frame) const;
    void placeFinger(int frame);
    void placeTapRing(int frame);

    std::vector<Stroke> m_strokes;
    NodePtr m_veil; // fades the miniature page out behind the focused panel
    NodePtr m_miniFocus; // the focused miniature panel with its tool bar, scaled in and out
    NodePtr m_miniToolBar; // the editor's own tool bar drawings, scaled down
    NodePtr m_miniEditMenu; // the edit menu's card and its four buttons
    NodePtr m_brushRing;
    std::shared_ptr<SvgArt> m_miniColour;
    std::shared_ptr<Graphics> m_drawing;
    NodePtr m_finger;
    NodePtr m_tapRing;
    Subscription m_helpButtonUp;
    Subscription m_skipButtonUp;
};

} // namespace ink
