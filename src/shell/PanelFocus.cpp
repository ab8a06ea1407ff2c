#include "shell/PanelFocus.h"

#include "display/Stage.h"
#include "display/Tween.h"
#include "panel/PanelCanvas.h"
#include "shell/ColorPlate.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/TintedArt.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "shell/ToolNames.h"

namespace ink {

namespace {

Strip& stripOf(const PanelCanvas& panel)
{
    return *static_cast<Strip*>(panel.parent());
}

} // namespace

PanelFocus::PanelFocus(EditorRoot& editor)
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
    Strip& strip = stripOf(*panel);
    m_editor.pageMode = false;
    m_editor.ready = false;

    panel->oX = panel->x();
    panel->oY = panel->y();
    panel->oWidth = panel->width();
    panel->oHeight = panel->height();

    const QPointF centre = centreIn(strip);
    using P = Tweener::Property;
    Tweener::Targets targets;
    if (panel->panelKind() == PanelKind::Full) {
        panel->zX = centre.x() + 201;
        panel->zY = centre.y() - 460;
        targets = { { P::ScaleX, fullScale }, { P::ScaleY, fullScale }, { P::Rotation, fullRotation } };
    } else {
        panel->zX = centre.x() - 255;
        panel->zY = centre.y() - 276;
        targets = { { P::Width, halfWidth }, { P::Height, halfHeight }, { P::Rotation, 0 } };
    }
    targets[P::X] = panel->zX;
    targets[P::Y] = panel->zY;
    m_editor.tweener().start(panel, durationMs, targets, [this] { m_editor.ready = true; });

    placeToolBar(*panel, strip, centre);
    m_editor.hideAllPanel(Visibility::Hidden);
    panel->setVisible(true);
    m_editor.focusBackdrop->setVisible(true);
    showToolBarOf(&strip);
    // The focused strip goes above the others, so that the panel also stays on top while it shrinks
    // back into the page.
    m_editor.raiseStrip(strip);
    m_editor.panelIs = panel;

    m_editor.addToclipboard();
    m_editor.hideAllMenu();
    m_editor.brush = true;
    shareToolAndColour(strip);
    if (m_editor.lastBrush == QLatin1StringView("pencilButton"))
        ToolChoice::placePencilLayer(*panel, PencilLayer::OnTop);
    else if (m_editor.lastBrush == QLatin1StringView("clearButton"))
        m_editor.brush = false;
    setCaptionInput(*panel, CaptionInput::Accepted);
}

void PanelFocus::placeToolBar(const PanelCanvas& panel, Strip& strip, const QPointF& centre)
{
    ToolBar& bar = *strip.buttons;
    if (panel.panelKind() == PanelKind::Full) {
        bar.setPosition(centre.x() + panel.oWidth / 2 - 55, centre.y() + panel.oHeight / 2 - 175);
        bar.setRotation(fullRotation);
    } else {
        bar.setPosition(centre.x() + 8, centre.y() - 276);
        bar.setRotation(0);
    }
}

void PanelFocus::showToolBarOf(const Strip* shown)
{
    for (Strip* strip : m_editor.strips())
        strip->buttons->setVisible(false);
    if (shown)
        shown->buttons->setVisible(true);
}

// All strips share one active tool and one colour: the last tool used and colorIs.
void PanelFocus::shareToolAndColour(const Strip& focused)
{
    ColorPlate::changeColor(*ColorPlate::atomOf(*focused.buttons->colorPlate->useColor), m_editor.colorIs);
    for (Strip* strip : m_editor.strips())
        strip->buttons->buttonsList->gotoState(m_editor.lastBrush);
}

// Captions take presses only in focus mode; on the page, presses on them reach the panel.
void PanelFocus::setCaptionInput(PanelCanvas& panel, CaptionInput input)
{
    const bool accepted = input == CaptionInput::Accepted;
    for (const NodePtr& child : panel.children()) {
        if (child->name() == captionName) {
            child->setMouseEnabled(accepted);
            child->setMouseChildren(accepted);
        }
    }
}

void PanelFocus::returnToPage()
{
    const std::shared_ptr<PanelCanvas> panel = m_editor.panelIs;
    panel->allMouseUp();
    m_editor.history().clear();
    m_editor.ready = false;
    shareToolAndColour(stripOf(*panel));
    ToolChoice::placePencilLayer(*panel, PencilLayer::Removed);
    m_editor.pageMode = true;
    m_editor.hideAllPanel(Visibility::Shown);
    m_editor.focusBackdrop->setVisible(false);
    showToolBarOf(nullptr);

    using P = Tweener::Property;
    const Tweener::Targets targets { { P::X, panel->oX }, { P::Y, panel->oY }, { P::Width, panel->oWidth },
        { P::Height, panel->oHeight }, { P::Rotation, 0 } };
    m_editor.tweener().start(panel, durationMs, targets, [this] { m_editor.ready = true; });
    setCaptionInput(*panel, CaptionInput::Refused);
}

} // namespace ink
