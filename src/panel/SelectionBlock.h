#pragma once

#include "display/Raster.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>

namespace ink {

// Moving a rectangle of a panel's picture: the lift copies the block into a raster of its own and
// leaves a white hole, the drop puts it back, opaque, where it is shown. Corners and sizes are in
// panel units; the picture holds PanelCanvas::scale pixels per unit.
class SelectionBlock {
public:
    // The pixel of a corner. Pointer positions are real numbers; the nearest pixel makes a block
    // that is lifted and dropped in place land exactly on its hole.
    static QPoint pixelCorner(const QPointF& corner);
    // The lifted raster: the whole part of twice the size, with an alpha channel, opaque; it holds
    // the picture's block at the corner and white where the block reaches beyond the picture, which
    // is white over the block afterwards.
    static RasterPtr lift(Raster& picture, const QPointF& corner, const QSizeF& size);
    // The block replaces the picture's pixels under it, clipped at the picture's edge.
    static void drop(Raster& picture, const Raster& block, const QPointF& corner);
};

} // namespace ink
