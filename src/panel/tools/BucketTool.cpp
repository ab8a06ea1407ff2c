/*
 * Fills straight into the panel's picture at the press, without the live layer, so nothing is left
 * to draw at the commit.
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
    // Needs a press that hit a node. At two pixels per unit, 10.7 units become 21.4 and then pixel
    // 21.
    const QPointF at = press.target->globalToLocal(press.stagePos) * PanelCanvas::scale;
    return { int(at.x()), int(at.y()) };
}

void BucketTool::press(Event& press)
{
    if (m_host.pageMode())
        return;
    const QPoint start = startPixel(press);
    Raster& picture = *m_panel.canvasBitmap;
    // The fill colour is made opaque: 0x3366CC becomes 0xFF3366CC.
    const QRgb colour = 0xFF000000 | m_host.colorIs();
    if (m_host.closeGaps()) {
        const int frame = int(frameLineWidth * PanelCanvas::scale);
        picture.floodFillClosingGaps(
            start.x(), start.y(), colour, gapLimit, picture.rect().adjusted(frame, frame, -frame, -frame));
    } else {
        picture.floodFill(start.x(), start.y(), colour);
    }
    m_panel.clipboardCopy = true;
}

} // namespace ink
