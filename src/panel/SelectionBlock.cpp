/*
 * Moves a rectangular block between a picture and its own raster; lift and drop share one corner
 * rounding, so both agree on the pixel.
 */
#include "panel/SelectionBlock.h"

#include "panel/PanelCanvas.h"

#include <cmath>

namespace ink {

namespace {

constexpr QRgb opaqueWhite = 0xFFFFFFFF;

} // namespace

QPoint SelectionBlock::pixelCorner(const QPointF& corner)
{
    return { int(std::lround(corner.x() * PanelCanvas::scale)),
        int(std::lround(corner.y() * PanelCanvas::scale)) };
}

RasterPtr SelectionBlock::lift(Raster& picture, const QPointF& corner, const QSizeF& size)
{
    RasterPtr block = Raster::create(int(size.width() * PanelCanvas::scale),
        int(size.height() * PanelCanvas::scale), Transparency::WithAlpha, opaqueWhite);
    // The copy and the fill share this area, sized by the block's truncated whole pixels.
    const QRect area(pixelCorner(corner), block->size());
    block->copyPixels(picture, area, QPoint(0, 0));
    // Whitening comes after the copy, or the block would hold only white.
    picture.fill(area, opaqueWhite);
    return block;
}

void SelectionBlock::drop(Raster& picture, const Raster& block, const QPointF& corner)
{
    picture.copyPixels(block, block.rect(), pixelCorner(corner));
}

} // namespace ink
