#pragma once

#include <QPainterPath>
#include <QPointF>
#include <cstdint>
#include <vector>

namespace ink {

// The path of a vector piece, kept as its points and the kind of each segment. A layer holds its
// pieces for as long as a drawing lasts, and a QPainterPath would hold each quadratic curve as a
// cubic of three 24-byte elements besides its shared private data; this holds two points. The
// QPainterPath is built only to paint or hit-test, from the same calls, so it is the same path.
// Segments that QPainterPath drops (a zero-length line, a curve whose points all coincide, a move
// right after a move) are dropped here too, so both count the same elements.
class PiecePath {
public:
    // A path with no start, which takes no segment: what a piece without a fill keeps.
    PiecePath() = default;
    explicit PiecePath(const QPointF& start);

    void moveTo(const QPointF& to);
    void lineTo(const QPointF& to);
    void quadTo(const QPointF& control, const QPointF& to);

    // Whether anything follows the first move: the path's QPainterPath has more than one element.
    bool hasSegments() const { return m_kinds.size() > 1; }
    QPainterPath toPainterPath() const;
    // Gives back the room kept for growth, once the path is final.
    void shrink();

    // The same segments and points, exactly (QPointF's own comparison allows a tolerance).
    bool operator==(const PiecePath& other) const;

private:
    enum class Kind : std::uint8_t { Move, Line, Quad };
    static constexpr std::size_t roomAtStart = 16;

    std::vector<QPointF> m_points;
    std::vector<Kind> m_kinds;
};

} // namespace ink
