/*
 * Fills an area of the panel's bitmap directly on the press, with no live layer between.
 */
#include "panel/tools/BucketTool.h"

#include "display/Node.h"
#include "display/Raster.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"

namespace ink {

BucketTool::BucketTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
{
}

QPoint BucketTool::startPixel(const Event& press)
{
    // The press must carry a target, because that node converts the position.
    const QPointF at = press.target->globalToLocal(press.stagePos) * PanelCanvas::scale;
    return { int(at.x()), int(at.y()) };
}

void BucketTool::press(Event& press)
{
    if (m_host.pageMode())
        return;
    const QPoint start = startPixel(press);
    // The fill needs full alpha: a colour of 0x336699 goes in as 0xFF336699.
    m_panel.canvasBitmap->floodFill(start.x(), start.y(), 0xFF000000 | m_host.colorIs());
    m_panel.clipboardCopy = true;
}

} // namespace ink
