#pragma once

#include "display/BlendMode.h"
#include "display/PiecePath.h"

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QRgba64>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace ink {

// One unit of a vector layer's drawing: either a filled area with the outlines drawn around it, or
// a single stroked path outside any fill. Coordinates are the layer's own. A piece only grows
// until its layer closes it; after that it never changes, which is what lets a closed piece be
// rasterized once and kept.
class VectorPiece {
public:
    static VectorPiece filled(const QColor& colour, const QPointF& start);
    static VectorPiece stroked();

    bool isFill() const { return m_isFill; }
    // Gives back the room kept for growth, once the layer has closed the piece.
    void shrink();
    // Starts a new contour of the fill at the point; the outline being drawn ends there.
    void moveFillTo(const QPointF& to);
    // Outlines: a segment drawn while the line style is set extends the current outline, or starts
    // one at `from` with the given pen. endOutline() makes the next segment start a new one.
    void endOutline() { m_outlineOpen = false; }
    void lineTo(const QPointF& from, const QPointF& to, const std::optional<QPen>& pen);
    void quadTo(
        const QPointF& from, const QPointF& control, const QPointF& to, const std::optional<QPen>& pen);

    // The geometry's bounds, outlines including half their width. A zero-length hairline gives a
    // rectangle of zero size at its place; a piece with no segment gives a null rectangle.
    const QRectF& bounds() const { return m_bounds; }
    // Whether painting would change any pixel (transparent fills and lines still count as geometry).
    bool isVisible() const;
    // Inside the fill (even-odd) or within half the line width of an outline.
    bool hits(const QPointF& point) const;
    // Paints through the painter's current transform; Invert draws white, the coverage that the
    // layer inverts with.
    void paint(QPainter& painter, BlendMode mode) const;

    // The same style and the same geometry, exactly (no tolerance): a layer that is cleared and
    // draws an equal piece again in the same place may keep its rasterized pixels.
    bool operator==(const VectorPiece& other) const;

private:
    struct Outline {
        QPen pen;
        PiecePath path;
        QPointF start;
        bool degenerate = true; // every point equals the start, so the round caps make a dot
    };

    Outline& outlineFrom(const QPointF& from, const QPen& pen);
    void include(const QRectF& rect);
    static bool hitsOutline(const Outline& outline, const QPointF& point);
    static bool sameOutline(const Outline& a, const Outline& b);
    static void paintOutline(QPainter& painter, const Outline& outline, BlendMode mode);

    using Outlines = std::vector<Outline>;
    std::span<const Outline> outlines() const;

    // A layer keeps thousands of pieces, most of them fills without outlines, so a piece keeps its
    // fill colour as the 16-bit channels a QColor holds and its outlines, when it has any, apart.
    QRectF m_bounds;
    PiecePath m_fillPath;
    QRgba64 m_fillColour {};
    std::unique_ptr<Outlines> m_outlines;
    bool m_isFill = false;
    bool m_outlineOpen = false;
    bool m_hasBounds = false;
};

} // namespace ink
