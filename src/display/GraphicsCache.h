#pragma once

#include "display/BlendMode.h"
#include "display/VectorPiece.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstddef>
#include <span>
#include <vector>

namespace ink {

// The pixels of a vector layer's closed pieces, rasterized once at one device transform (the
// painter's world transform and its device's own). Each paint draws only the pieces closed since
// the previous paint onto the kept pixels, then shows them; another transform, device size or
// blend mode starts the cache afresh. The pixels cover only the part of the device that the
// pieces reach.
//
// A layer that is cleared every frame and draws mostly the same pieces again (a line rebuilt from
// its samples) keeps its pixels across the clear: the next paint compares the new closed pieces
// with the ones the pixels show and keeps the pixels if the new pieces begin with exactly those,
// in the same order. Pixels cannot be taken back, so any other difference starts afresh.
//
// In Invert mode the pixels are the pieces' coverage, drawn in white, and they invert what lies
// beneath in one pass: where pieces overlap, a pixel is still inverted only once.
//
// A painter stays open on the kept pixels for as long as they live: opening one for each append
// would cost several times the drawing of a piece.
class GraphicsCache {
public:
    GraphicsCache() = default;
    GraphicsCache(const GraphicsCache&) = delete;
    GraphicsCache& operator=(const GraphicsCache&) = delete;

    // Shows the closed pieces through the painter's device transform, then the fresh ones (the open
    // piece, and closed pieces that may still be taken back) painted afresh. Between two calls the closed
    // pieces may only have been appended to, unless restart() came between; anything else must be preceded by
    // release(). `closed` begins with the layer's closed piece `first`, which may be past 0 only while
    // resumesAt() for that device transform, device area and mode is no less than it.
    void paint(QPainter& painter, std::span<const VectorPiece> closed, std::span<const VectorPiece> fresh,
        BlendMode mode, std::size_t first = 0);
    // Rasterizes the closed pieces not drawn yet for that device transform and device area, as
    // paint() would, without showing them.
    void keepUp(const QTransform& toDevice, const QRect& device, std::span<const VectorPiece> closed,
        BlendMode mode, std::size_t first = 0);
    // The first of the layer's closed pieces that the next paint or keepUp there would draw, if the
    // closed pieces have only grown: the ones before it are in the kept pixels.
    std::size_t resumesAt(const QTransform& toDevice, const QRect& device, BlendMode mode) const;
    // How many of the layer's closed pieces the kept pixels show.
    std::size_t drawnCount() const { return m_drawn; }
    // The layer is cleared: takes its pieces and leaves the list empty. The pixels are kept until
    // the next paint shows whether the layer drew the same pieces again.
    void restart(std::vector<VectorPiece>& pieces);
    // Forgets the pixels, for instance because the pieces they came from are gone.
    void release();
    // After a restart, until the next paint: how many pieces the pixels show, and whether the closed
    // pieces begin with exactly those (so that the next paint keeps the pixels).
    std::size_t shownCount() const { return m_shown.size(); }
    bool keepsPixelsFor(std::span<const VectorPiece> closed) const;
    // Watches the device area (device pixels) for the first piece pixel that is not transparent; once
    // one is seen, marked() holds until the pixels are erased or let go.
    void watchForMark(const QRect& area) { m_markArea = area; }
    bool marked() const { return m_marked; }

private:
    bool catchUp(const QTransform& toDevice, const QRect& device, std::span<const VectorPiece> closed,
        BlendMode mode, std::size_t first);
    void erase();
    void forget();
    QRect deviceArea(const VectorPiece& piece) const;
    void cover(const QRect& area);
    void draw(std::span<const VectorPiece> fresh);
    QRect freshArea(std::span<const VectorPiece> fresh) const;
    void show(QPainter& painter, std::span<const VectorPiece> fresh) const;
    void showInverting(QPainter& painter, std::span<const VectorPiece> fresh) const;
    // The fresh pieces alone in an image of the device area; in Invert mode over the kept coverage there.
    QImage patchOf(std::span<const VectorPiece> fresh, const QRect& area, BlendMode mode) const;
    QRect clipBounds(const QPainter& painter) const;
    void drawKept(QPainter& painter, const QRect& part, const QPoint& at) const;
    bool holdsMarkWithin(const QRect& area) const;

    QImage m_image;
    QPainter m_painter; // open on m_image while it holds pixels; declared after it, so closed first
    QRect m_imageArea; // the device pixels that m_image holds
    QRect m_painted; // the part of m_imageArea that has been drawn on
    QRegion m_covered; // in Invert mode, the drawn pieces' areas widened to whole cells, within m_imageArea
    QTransform m_toDevice;
    QRect m_device;
    BlendMode m_mode = BlendMode::Normal;
    std::size_t m_drawn = 0;
    QRect m_markArea;
    bool m_marked = false;
    // After a restart, until the next paint: the pieces that the pixels show, m_drawn of them, and how
    // many of the closed pieces are known to equal their first ones (closed pieces only grow in
    // between, so each is compared once).
    std::vector<VectorPiece> m_shown;
    mutable std::size_t m_matched = 0;
};

} // namespace ink
