/*
 * Turns presses, moves and releases into a rectangle, a lifted block and its drag. m_drawSelection
 * tells a release whether to lift a rectangle or end a drag. A lifted block exists twice, as
 * m_selectionContent and as a named picture on the layer, and lift() and drop() create and remove
 * the two together. The block's place is worked out from the layer's position and its bounds, so
 * the outline has to stay as it is until the block has been drawn.
 */
#include "panel/tools/SelectionTool.h"

#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"
#include "panel/SelectionBlock.h"
#include "panel/SelectionOutline.h"

#include <QPolygonF>

namespace ink {

namespace {

const QString selectionName = QStringLiteral("selection");
const QString goPageButtonName = QStringLiteral("goPageButton");
const QString contentName = QStringLiteral("selectionContentBitmap");

} // namespace

SelectionTool::SelectionTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_stage(host.stage())
{
}

void SelectionTool::registerHandlers()
{
    if (!m_panel.stage())
        return;
    if (!m_down.active())
        m_down = m_stage.addEventListener(
            EventType::PointerDown, [this](Event& press) { selectionDown(press); });
    if (!m_move.active())
        m_move
            = m_stage.addEventListener(EventType::PointerMove, [this](Event& move) { selectionMove(move); });
    if (!m_up.active())
        m_up = m_stage.addEventListener(
            EventType::PointerUp, [this](Event& release) { selectionUp(release); });
}

void SelectionTool::unregisterHandlers()
{
    m_down.reset();
    m_move.reset();
    m_up.reset();
}

void SelectionTool::selectionDown(Event& press)
{
    const QString hit = press.target ? press.target->name() : QString();
    // There is no return here, so this same press still drops a lifted block further down.
    if (hit == goPageButtonName)
        unregisterHandlers();
    Node& layer = *m_panel.selection;
    if (hit == selectionName) {
        m_stage.startDrag(m_panel.selection);
        return;
    }
    // The drop comes before the outline is emptied and the layer moved, because it reads both;
    // afterwards the block would land at the new press.
    if (layer.childByName(contentName))
        drop();
    m_drawSelection = true;
    // A zero corner gives edges without steps, so the old outline goes and nothing replaces it
    // until a move.
    SelectionOutline::drawDashedRect(*m_panel.ants, {}, {});
    const QPointF origin = pointerIn(press);
    layer.setPosition(origin.x(), origin.y());
}

void SelectionTool::selectionMove(Event& move)
{
    if (!m_drawSelection)
        return;
    const Node& layer = *m_panel.selection;
    // The corner is relative to the layer: with the layer at (40, 30) and the pointer at (100, 80)
    // it is (60, 50). It turns negative when the pointer goes left of or above the start.
    SelectionOutline::drawDashedRect(
        *m_panel.ants, pointerIn(move) - QPointF(layer.x(), layer.y()), shownArea());
}

// The stage, and as much again on every side for a panel zoomed out later, in the layer's own
// coordinates: the outline need show no more.
QRectF SelectionTool::shownArea() const
{
    const QRectF stage(0, 0, m_stage.stageWidth(), m_stage.stageHeight());
    // An 800 by 600 stage gives the area from (-800, -600) to (1600, 1200).
    const QRectF around = stage.adjusted(-stage.width(), -stage.height(), stage.width(), stage.height());
    const Node& layer = *m_panel.selection;
    QPolygonF corners;
    for (const QPointF& corner :
        { around.topLeft(), around.topRight(), around.bottomRight(), around.bottomLeft() })
        corners.append(layer.globalToLocal(corner));
    return corners.boundingRect();
}

void SelectionTool::selectionUp(Event&)
{
    const Node& layer = *m_panel.selection;
    // A press released without a drawn rectangle has nothing to lift, so it takes the branch that
    // ends a drag.
    if (layer.width() == 0 || layer.height() == 0)
        m_drawSelection = false;
    if (m_drawSelection)
        lift();
    else
        m_stage.stopDrag(&layer);
}

void SelectionTool::beforeControl(const Node& pressed)
{
    if (&pressed != m_panel.selection.get())
        dropLifted();
}

void SelectionTool::dropLifted()
{
    // Cleared even when no block is lifted, so that a release still to come does not lift the
    // abandoned rectangle.
    m_drawSelection = false;
    if (!m_panel.selection->childByName(contentName))
        return;
    drop();
    SelectionOutline::drawDashedRect(*m_panel.ants, {}, {});
}

QPointF SelectionTool::pointerIn(const Event& event) const
{
    return m_panel.globalToLocal(event.stagePos);
}

// The layer's bounds in its own coordinates, the outline's width included: the outline reaches one
// unit beyond the rectangle, so the bounds' corner plus one is the rectangle's near corner.
QRectF SelectionTool::layerBounds() const
{
    return m_panel.selection->bounds(m_panel.selection.get());
}

void SelectionTool::lift()
{
    m_drawSelection = false;
    Node& layer = *m_panel.selection;
    // For a rectangle drawn to (-60, -50) the bounds begin at (-61, -51), and adding one gives
    // (-60, -50). For one drawn down and to the right it gives (0, 0).
    const QPointF corner = layerBounds().topLeft() + QPointF(1, 1);
    m_selectionContent = SelectionBlock::lift(
        *m_panel.canvasBitmap, corner + QPointF(layer.x(), layer.y()), QSizeF(layer.width(), layer.height()));
    const auto picture = make<Picture>(m_selectionContent, Smoothing::On);
    picture->setName(contentName);
    // The block is in picture pixels and the layer in panel units, hence the inverse scale. Its
    // position leaves out the layer's own, which it gets as a child. Lying inside the outline's
    // near corner, it does not shift the corner that drawLiftedInto() works out again.
    picture->setScale(1.0 / PanelCanvas::scale);
    picture->setPosition(corner.x(), corner.y());
    layer.addChild(picture);
    layer.raiseToTop(m_panel.ants.get());
}

// The block lands where it is shown, whether the layer or the panel moved since the lift.
void SelectionTool::drawLiftedInto(Raster& picture) const
{
    if (!m_selectionContent)
        return;
    const Node& layer = *m_panel.selection;
    const QPointF corner = layerBounds().topLeft() + QPointF(1, 1) + QPointF(layer.x(), layer.y());
    SelectionBlock::drop(picture, *m_selectionContent, corner);
}

// Needs a lifted block, which both callers check by looking for the content child.
void SelectionTool::drop()
{
    Node& layer = *m_panel.selection;
    drawLiftedInto(*m_panel.canvasBitmap);
    layer.removeChild(layer.childByName(contentName).get());
    m_selectionContent->release();
    m_selectionContent.reset();
    m_panel.clipboardCopy = true;
}

} // namespace ink
