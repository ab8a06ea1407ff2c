/*
 * Turns stage pointer events into a selection that is outlined, moved and put back. A press off
 * the layer fixes one corner, moves size the dashed rectangle, and the release lifts the block
 * from canvasBitmap and shows it inside the selection layer. A later press on the layer drags it;
 * a press elsewhere drops the block into the picture and begins a new outline. The handlers use
 * the stage that registerHandlers stores.
 */
#include "panel/PanelSelection.h"

#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "panel/SelectionBlock.h"
#include "panel/SelectionOutline.h"

namespace ink {

namespace {

const QString selectionName = QStringLiteral("selection");
const QString goPageButtonName = QStringLiteral("goPageButton");
const QString contentName = QStringLiteral("selectionContentBitmap");

} // namespace

PanelSelection::PanelSelection(PanelCanvas& panel)
    : m_panel(panel)
{
}

PanelSelection::~PanelSelection()
{
    unregisterHandlers();
}

void PanelSelection::registerHandlers()
{
    Stage* const stage = m_panel.stage();
    if (!stage)
        return;
    m_stage = std::static_pointer_cast<Stage>(stage->sharedFromThis());
    stage->addEventListener(
        EventType::PointerDown, key("selectionDown"), [this](Event& press) { selectionDown(press); });
    stage->addEventListener(
        EventType::PointerMove, key("selectionMove"), [this](Event& move) { selectionMove(move); });
    stage->addEventListener(
        EventType::PointerUp, key("selectionUp"), [this](Event& release) { selectionUp(release); });
}

void PanelSelection::unregisterHandlers()
{
    const auto stage = m_stage.lock();
    if (!stage)
        return;
    stage->removeEventListener(EventType::PointerDown, key("selectionDown"));
    stage->removeEventListener(EventType::PointerMove, key("selectionMove"));
    stage->removeEventListener(EventType::PointerUp, key("selectionUp"));
}

void PanelSelection::selectionDown(Event& press)
{
    const QString hit = press.target ? press.target->name() : QString();
    // This press still runs to its end, so a block that is lifted at the time is dropped into the
    // picture.
    if (hit == goPageButtonName)
        unregisterHandlers();
    Node& layer = *m_panel.selection;
    if (hit == selectionName) {
        // The whole layer is dragged, so the outline and the block stay together.
        m_stage.lock()->startDrag(m_panel.selection);
        return;
    }
    // Dropping comes before the outline is reset and the layer moved, because drop() works out the
    // landing place from both.
    if (layer.childByName(contentName))
        drop();
    m_drawSelection = true;
    SelectionOutline::drawDashedRect(*m_panel.ants, {});
    const QPointF origin = pointerIn(press);
    layer.setPosition(origin.x(), origin.y());
}

void PanelSelection::selectionMove(Event& move)
{
    if (!m_drawSelection)
        return;
    const Node& layer = *m_panel.selection;
    // The extent is measured from the pressed corner and may be negative: from (50, 50) to (30,
    // 80) it is (-20, 30).
    SelectionOutline::drawDashedRect(*m_panel.ants, pointerIn(move) - QPointF(layer.x(), layer.y()));
}

void PanelSelection::selectionUp(Event&)
{
    const Node& layer = *m_panel.selection;
    // A layer without extent has nothing to lift, so the release only ends a drag.
    if (layer.width() == 0 || layer.height() == 0)
        m_drawSelection = false;
    if (m_drawSelection)
        lift();
    else
        m_stage.lock()->stopDrag(&layer);
}

QPointF PanelSelection::pointerIn(const Event& event) const
{
    return m_panel.globalToLocal(event.stagePos);
}

// The layer's bounds in its own coordinates, the outline's width included: the outline reaches one
// unit beyond the rectangle, so the bounds' corner plus one is the rectangle's near corner.
QRectF PanelSelection::layerBounds() const
{
    return m_panel.selection->bounds(m_panel.selection.get());
}

void PanelSelection::lift()
{
    m_drawSelection = false;
    Node& layer = *m_panel.selection;
    // For a rectangle drawn from (50, 50) to (30, 80) the bounds start at (-21, -1), so the corner
    // is (-20, 0) and the block begins at (30, 50) on the panel.
    const QPointF corner = layerBounds().topLeft() + QPointF(1, 1);
    m_selectionContent = SelectionBlock::lift(
        *m_panel.canvasBitmap, corner + QPointF(layer.x(), layer.y()), QSizeF(layer.width(), layer.height()));
    const auto picture = make<Picture>(m_selectionContent, Smoothing::On);
    picture->setName(contentName);
    picture->setScale(1.0 / PanelCanvas::scale);
    picture->setPosition(corner.x(), corner.y());
    layer.addChild(picture);
    // The picture was added above the outline and would cover it.
    layer.raiseToTop(m_panel.ants.get());
}

// The block lands where it is shown, whether the layer or the panel moved since the lift.
void PanelSelection::drop()
{
    Node& layer = *m_panel.selection;
    const QPointF corner = layerBounds().topLeft() + QPointF(1, 1) + QPointF(layer.x(), layer.y());
    SelectionBlock::drop(*m_panel.canvasBitmap, *m_selectionContent, corner);
    // selectionDown takes a child of this name as the sign of a lifted block, so it must go with
    // the drop.
    layer.removeChild(layer.childByName(contentName).get());
    // The pixels are released only once they are drawn and their picture is off the layer.
    m_selectionContent->release();
    m_selectionContent.reset();
    m_panel.clipboardCopy = true;
}

} // namespace ink
