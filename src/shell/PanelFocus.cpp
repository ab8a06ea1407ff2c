/*
 * Moves a panel between its place on the page and an enlarged place around the stage's centre.
 * Focusing stores the page placement on the panel itself, starts a tween and at once switches the
 * page, the backdrop, the tool bar and the shared tool; returning tweens back to the stored
 * placement. The state's pageMode flips when a change starts, while ready stays false until the
 * tween's callback. The two expect functions work out the bar's placement and the first turn
 * beforehand, while the panel is at rest.
 */
#include "shell/PanelFocus.h"

#include "display/Clock.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "display/Tween.h"
#include "editor/EditorState.h"
#include "history/EditHistory.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"
#include "shell/ColorPlate.h"
#include "shell/EditorScreen.h"
#include "shell/MenuCloser.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

namespace ink {

PanelFocus::PanelFocus(Editor editor)
    : m_editor(editor)
{
}

QPointF PanelFocus::centreIn(const Strip& strip)
{
    const Stage* stage = strip.stage();
    return strip.globalToLocal(QPointF(stage->stageWidth() / 2, stage->stageHeight() / 2));
}

void PanelFocus::focus(const std::shared_ptr<PanelCanvas>& panel)
{
    Strip* const shown = m_editor.screen.stripOf(*panel);
    if (!shown)
        return;
    Strip& strip = *shown;
    EditorState& state = m_editor.state;
    state.pageMode = false;
    state.ready = false;
    panel->setUpcomingTurn(std::nullopt);

    // Saved before the tween moves anything: returnToPage takes the panel back to these four
    // values, and the bar's placement below reads the page size from them.
    panel->oX = panel->x();
    panel->oY = panel->y();
    panel->oWidth = panel->width();
    panel->oHeight = panel->height();

    const QPointF centre = centreIn(strip);
    using P = Tweener::Property;
    Tweener::Targets targets;
    // The wide panel grows through its scale and turns, the half panel through its width and
    // height. With the centre at (320, 480), a wide panel's origin would go to (521, 20) and a
    // half panel's to (65, 204).
    if (panel->panelKind() == PanelKind::Full) {
        panel->zX = centre.x() + fullOffset.x();
        panel->zY = centre.y() + fullOffset.y();
        targets = { { P::ScaleX, FullPanel::focusScale }, { P::ScaleY, FullPanel::focusScale },
            { P::Rotation, FullPanel::focusRotation } };
    } else {
        panel->zX = centre.x() + halfOffset.x();
        panel->zY = centre.y() + halfOffset.y();
        targets = { { P::Width, HalfPanel::focusWidth }, { P::Height, HalfPanel::focusHeight },
            { P::Rotation, 0 } };
    }
    targets[P::X] = panel->zX;
    targets[P::Y] = panel->zY;
    m_editor.tweener.start(panel, durationMs, targets, [this] { m_editor.state.ready = true; });

    placeToolBar(*panel, strip, centre, QSizeF(panel->oWidth, panel->oHeight));
    m_editor.screen.showPage(Visibility::Hidden);
    panel->setVisible(true);
    m_editor.screen.showFocusBackdrop(Visibility::Shown);
    showToolBarOf(&strip);
    // The focused strip goes above the others, so that the panel also stays on top while it shrinks
    // back into the page.
    m_editor.screen.raiseStrip(strip);
    // Has to name the new panel before the next two calls, since the host takes its snapshot of
    // the focused panel and hideAllMenu commits that panel.
    state.panelIs = panel;

    m_editor.host.addToclipboard();
    m_editor.menus.hideAllMenu();
    state.brush = true;
    shareToolAndColour(strip);
    if (state.lastBrush == ToolId::Pencil)
        panel->activateTool(ToolId::Pencil);
    else if (state.lastBrush == ToolId::Eraser)
        state.brush = false;
    panel->setCaptionInput(CaptionInput::Accepted);
}

// onPage: the panel's drawn size on the page.
void PanelFocus::placeToolBar(
    const PanelCanvas& panel, Strip& strip, const QPointF& centre, const QSizeF& onPage)
{
    ToolBar& bar = *strip.buttons;
    if (panel.panelKind() == PanelKind::Full) {
        // Half the page size is added to the offset: a panel of 600 by 200 puts the bar 300 - 55 =
        // 245 to the right of the centre and 100 - 175 = -75, so 75 above it.
        bar.setPosition(centre.x() + onPage.width() / 2 + fullToolBarOffset.x(),
            centre.y() + onPage.height() / 2 + fullToolBarOffset.y());
        bar.setRotation(FullPanel::focusRotation);
    } else {
        bar.setPosition(centre.x() + halfToolBarOffset.x(), centre.y() + halfToolBarOffset.y());
        bar.setRotation(0);
    }
}

void PanelFocus::showToolBarOf(const Strip* shown)
{
    // Every bar is hidden first, so at most one is visible afterwards; null leaves none.
    for (Strip* strip : m_editor.screen.strips())
        strip->buttons->setVisible(false);
    if (shown)
        shown->buttons->setVisible(true);
}

// All strips share one active tool and one colour: the last tool used and colorIs.
void PanelFocus::shareToolAndColour(const Strip& focused)
{
    // Only the focused strip's palette is recoloured here, and another strip's catches up when
    // that strip is focused. The tool lists of all strips change together below.
    ColorPlate::changeColor(
        *ColorPlate::atomOf(*focused.buttons->colorPlate->useColor), m_editor.state.colorIs);
    for (Strip* strip : m_editor.screen.strips())
        strip->buttons->buttonsList->gotoState(toolName(m_editor.state.lastBrush));
}

void PanelFocus::returnToPage()
{
    EditorState& state = m_editor.state;
    // A copy of the pointer, which the tween's callback also captures, so the panel still exists
    // when the callback uses it.
    const std::shared_ptr<PanelCanvas> panel = state.panelIs;
    const Strip* const strip = panel ? m_editor.screen.stripOf(*panel) : nullptr;
    if (!strip)
        return;
    panel->allMouseUp();
    // The caption field goes with its tool bar; keys are shortcuts again.
    m_editor.host.stage().setFocus(nullptr);
    m_editor.history.clear();
    state.ready = false;
    shareToolAndColour(*strip);
    panel->deactivateTools();
    state.pageMode = true;
    m_editor.screen.showPage(Visibility::Shown);
    m_editor.screen.showFocusBackdrop(Visibility::Hidden);
    showToolBarOf(nullptr);

    using P = Tweener::Property;
    // Width and height restore the page size of both kinds, though the wide panel was enlarged
    // through its scale.
    const Tweener::Targets targets { { P::X, panel->oX }, { P::Y, panel->oY }, { P::Width, panel->oWidth },
        { P::Height, panel->oHeight }, { P::Rotation, 0 } };
    m_editor.tweener.start(panel, durationMs, targets, [this, panel] {
        m_editor.state.ready = true;
        // Left until the tween has ended, because expectTurn reads the page scale from the panel's
        // current scaleX.
        expectTurn(*panel);
    });
    panel->setCaptionInput(CaptionInput::Refused);
}

// The bar is placed as the focus of the strip's first panel places it: the same for both half panels.
void PanelFocus::expectFocus(Strip& strip)
{
    const std::vector<std::shared_ptr<PanelCanvas>> panels = strip.panels();
    // Without a stage there is no centre to measure from, so the strip stays as it is.
    if (panels.empty() || !strip.stage())
        return;
    // At rest the current size is the page size, the same one that focus stores and passes on, so
    // both place the bar alike.
    const PanelCanvas& first = *panels.front();
    placeToolBar(first, strip, centreIn(strip), QSizeF(first.width(), first.height()));
}

// The turn is taken about the panel's origin from its page scale; where it lands does not change what
// gets ready.
void PanelFocus::expectTurn(PanelCanvas& panel)
{
    if (panel.panelKind() != PanelKind::Full)
        return;
    // The part of the tween that one frame interval covers, after easing. The scale is relative to
    // the page scale: from 0.5 to a focus scale of 1.5 with a share of 0.1, it is 1 + (3 - 1) *
    // 0.1 = 1.2.
    const double share = Tweener::ease(Clock::frameInterval / durationMs);
    const double scale = 1 + (FullPanel::focusScale / panel.scaleX() - 1) * share;
    panel.setUpcomingTurn(QTransform().rotate(FullPanel::focusRotation * share).scale(scale, scale));
}

} // namespace ink
