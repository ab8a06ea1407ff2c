#pragma once

#include "display/VectorPiece.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <cstddef>
#include <span>

namespace ink {

// The pixels of a vector layer's closed pieces, rasterized once at one device transform (the
// painter's world transform and its device's own). Each paint draws only the pieces closed since
// the previous paint onto the kept pixels, then shows them; another transform or device size
// starts the cache afresh. The pixels cover only the part of the device that the pieces reach.
//
// A painter stays open on the kept pixels for as long as they live: opening one for each append
// would cost several times the drawing of a piece.
class GraphicsCache {
public:
    GraphicsCache() = default;
    GraphicsCache(const GraphicsCache&) = delete;
    GraphicsCache& operator=(const GraphicsCache&) = delete;

    // Shows the pieces through the painter's device transform. Between two calls the pieces may
    // only have been appended to; anything else must be preceded by release().
    void paint(QPainter& painter, std::span<const VectorPiece> pieces);
    // Forgets the pixels, for instance because the pieces they came from are gone.
    void release();

private:
    QRect deviceArea(const VectorPiece& piece) const;
    void cover(const QRect& area);
    void draw(std::span<const VectorPiece> fresh);
    void show(QPainter& painter) const;

    QImage m_image;
    QPainter m_painter; // open on m_image while it holds pixels; declared after it, so closed first
    QRect m_imageArea; // the device pixels that m_image holds
    QRect m_painted; // the part of m_imageArea that has been drawn on
    QTransform m_toDevice;
    QRect m_device;
    std::size_t m_drawn = 0;
};

} // namespace ink
