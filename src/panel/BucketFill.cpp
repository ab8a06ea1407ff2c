/*
 * Floods the picture from the pressed pixel, found by mapping the press through the node it hit.
 */
#include "panel/BucketFill.h"

#include "display/Node.h"
#include "display/Raster.h"
#include "panel/PanelCanvas.h"

namespace ink {

QPoint BucketFill::startPixel(const Event& press)
{
    const QPointF at = press.target->globalToLocal(press.stagePos) * PanelCanvas::scale;
    return { int(at.x()), int(at.y()) };
}

void BucketFill::fill(Raster& picture, const Event& press, std::uint32_t colour)
{
    const QPoint start = startPixel(press);
    // The OR makes the colour opaque: 0x3366CC is filled as 0xFF3366CC.
    picture.floodFill(start.x(), start.y(), 0xFF000000 | colour);
}

} // namespace ink
