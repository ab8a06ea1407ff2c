#pragma once

#include <QPointF>
#include <QSizeF>
#include <memory>

namespace ink {

class EditHistory;
class EditorScreen;
class MenuCloser;
class PanelCanvas;
class PanelHost;
class Strip;
class Tweener;
struct EditorState;

// The two changes between page mode and focus mode, each animated by a 0.4 s tween during which the
// editor is not `ready`. Positions are in the coordinates of the panel's strip.
class PanelFocus {
public:
    static constexpr double durationMs = 400;
    // Where the focused panel's origin goes, from the centre of the stage. The wide panel is turned
    // by a quarter turn about its origin, which then lies at its top-right corner.
    static constexpr QPointF fullOffset { 201, -460 };
    static constexpr QPointF halfOffset { -255, -276 };
    // Where the tool bar's origin goes, from the centre of the stage: beside the turned wide panel
    // (also from half the panel's page size), or over the focused half panel's column.
    static constexpr QPointF fullToolBarOffset { -55, -175 };
    static constexpr QPointF halfToolBarOffset { 8, halfOffset.y() };

    // What the focus moves and tells; everything outlives the focus. The host takes the snapshot of
    // the focused panel.
    struct Editor {
        EditorState& state;
        EditorScreen& screen;
        Tweener& tweener;
        EditHistory& history;
        MenuCloser& menus;
        PanelHost& host;
    };

    explicit PanelFocus(Editor editor);

    // Shows the panel large beside its strip's tool bar and hides the rest of the page.
    void focus(const std::shared_ptr<PanelCanvas>& panel);
    // Shows the page again and takes the focused panel back to its page placement.
    void returnToPage();

    // A strip at rest on the page gets ready for the focus of its panel: its hidden tool bar goes where
    // the focus shows it, so that its drawings get ready there, and a wide panel expects its turn.
    static void expectFocus(Strip& strip);
    // A wide panel at rest on the page gets ready for the turn that the focus tween's first frame gives
    // it; a half panel does not turn.
    static void expectTurn(PanelCanvas& panel);

    // The centre of the stage in the strip's coordinates.
    static QPointF centreIn(const Strip& strip);

private:
    static void placeToolBar(
        const PanelCanvas& panel, Strip& strip, const QPointF& centre, const QSizeF& onPage);
    void showToolBarOf(const Strip* strip);
    void shareToolAndColour(const Strip& focused);

    Editor m_editor;
};

} // namespace ink
