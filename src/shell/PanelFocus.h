#pragma once

#include <QPointF>
#include <memory>

namespace ink {

class EditorRoot;
class PanelCanvas;
class Strip;

// The two changes between page mode and focus mode, each animated by a 0.4 s tween during which the
// editor is not `ready`. Positions are in the coordinates of the panel's strip.
class PanelFocus {
public:
    static constexpr double durationMs = 400;
    // Focused placement of the wide panel: turned by a quarter turn at scale 1.61.
    static constexpr double fullScale = 1.61;
    static constexpr double fullRotation = 90;
    // Focused size of a half panel, upright.
    static constexpr double halfWidth = 511.7;
    static constexpr double halfHeight = 553.4;

    explicit PanelFocus(EditorRoot& editor);

    // Shows the panel large beside its strip's tool bar and hides the rest of the page.
    void focus(const std::shared_ptr<PanelCanvas>& panel);
    // Shows the page again and takes the focused panel back to its page placement.
    void returnToPage();

    // The centre of the stage in the strip's coordinates.
    static QPointF centreIn(const Strip& strip);

private:
    enum class CaptionInput { Accepted, Refused };

    void placeToolBar(const PanelCanvas& panel, Strip& strip, const QPointF& centre);
    void showToolBarOf(const Strip* strip);
    void shareToolAndColour(const Strip& focused);
    static void setCaptionInput(PanelCanvas& panel, CaptionInput input);

    EditorRoot& m_editor;
};

} // namespace ink
