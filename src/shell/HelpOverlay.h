#pragma once

#include "display/FrameAnimation.h"

#include <QPointF>
#include <memory>
#include <vector>

namespace ink {

class Graphics;

// The help ("help"): a short animated tour over the whole screen. On frame 1 it rests on a welcome
// card with helpButton; releasing helpButton plays the tour from frame 2: focus a panel, pick a tool
// and a colour, draw, undo, go back to the page, save. On its last frame it hides itself. Every
// drawing of the tour is a function of the frame number, so any frame can be entered directly.
class HelpOverlay : public FrameAnimation {
public:
    static constexpr int frameCount = 727;

    HelpOverlay(); // hidden, on frame 1

    // Visible and stopped on frame 1.
    void showAtRest();

    NodePtr helpButton;

private:
    struct Stroke {
        int firstFrame;
        int lastFrame;
        std::vector<QPointF> points; // in the miniature panel's coordinates
    };

    void buildWelcome();
    void buildTour();
    void showFrame(int frame);
    void placeMiniFocus(int frame);
    void drawStrokes(int frame);
    void placeFinger(int frame);
    void placeTapRing(int frame);

    std::vector<Stroke> m_strokes;
    NodePtr m_miniPage;
    NodePtr m_miniFocus; // the focused miniature panel with its tool bar, scaled in and out
    NodePtr m_miniToolBar;
    NodePtr m_brushRing;
    NodePtr m_chosenColour;
    std::shared_ptr<Graphics> m_drawing;
    NodePtr m_finger;
    NodePtr m_tapRing;
    Subscription m_helpButtonUp;
};

} // namespace ink
