#include "display/VectorPiece.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Outlines are flattened at this many steps per unit for hit testing, so that a curve's polygon
// stays well within a fraction of a unit of the curve.
constexpr double hitFlattening = 4;

QRectF grown(const QRectF& rect, double margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

// The tight bounds of a quadratic curve: its end points and the extremes where a coordinate's
// derivative vanishes inside the curve.
QRectF quadBounds(const QPointF& from, const QPointF& control, const QPointF& to)
{
    double left = std::min(from.x(), to.x()), right = std::max(from.x(), to.x());
    double top = std::min(from.y(), to.y()), bottom = std::max(from.y(), to.y());
    auto extreme = [](double a, double c, double b, double& low, double& high) {
        const double denominator = a - 2 * c + b;
        if (denominator == 0)
            return;
        const double t = (a - c) / denominator;
        if (t <= 0 || t >= 1)
            return;
        const double value = (1 - t) * (1 - t) * a + 2 * t * (1 - t) * c + t * t * b;
        low = std::min(low, value);
        high = std::max(high, value);
    };
    extreme(from.x(), control.x(), to.x(), left, right);
    extreme(from.y(), control.y(), to.y(), top, bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    const double t
        = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// QRectF::contains refuses points on a zero-width or zero-height rectangle; a straight outline
// along an axis still has such a side before its width is added.
bool within(const QRectF& rect, const QPointF& p)
{
    return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top() && p.y() <= rect.bottom();
}

QColor shown(const QColor& colour, BlendMode mode)
{
    return mode == BlendMode::Invert ? QColor(255, 255, 255, colour.alpha()) : colour;
}

} // namespace

VectorPiece VectorPiece::filled(const QColor& colour, const QPointF& start)
{
    VectorPiece piece;
    piece.m_isFill = true;
    piece.m_fillColour = colour.rgba64();
    piece.m_fillPath = PiecePath(start);
    return piece;
}

VectorPiece VectorPiece::stroked()
{
    return {};
}

void VectorPiece::moveFillTo(const QPointF& to)
{
    m_fillPath.moveTo(to);
    endOutline();
}

void VectorPiece::lineTo(const QPointF& from, const QPointF& to, const std::optional<QPen>& pen)
{
    const QRectF segment = QRectF(from, to).normalized();
    if (m_isFill) {
        m_fillPath.lineTo(to);
        include(segment);
    }
    if (pen) {
        Outline& outline = outlineFrom(from, *pen);
        outline.path.lineTo(to);
        outline.degenerate = outline.degenerate && to == outline.start;
        include(grown(segment, pen->widthF() / 2));
    }
}

void VectorPiece::quadTo(
    const QPointF& from, const QPointF& control, const QPointF& to, const std::optional<QPen>& pen)
{
    const QRectF segment = quadBounds(from, control, to);
    if (m_isFill) {
        m_fillPath.quadTo(control, to);
        include(segment);
    }
    if (pen) {
        Outline& outline = outlineFrom(from, *pen);
        outline.path.quadTo(control, to);
        outline.degenerate = outline.degenerate && to == outline.start && control == outline.start;
        include(grown(segment, pen->widthF() / 2));
    }
}

VectorPiece::Outline& VectorPiece::outlineFrom(const QPointF& from, const QPen& pen)
{
    if (!m_outlineOpen) {
        Outline outline { pen, PiecePath(from), from };
        if (!m_outlines)
            m_outlines = std::make_unique<Outlines>();
        m_outlines->push_back(std::move(outline));
        m_outlineOpen = true;
    }
    return m_outlines->back();
}

// QRectF::united() drops rectangles of zero size, which a zero-length hairline has; the cache
// still needs to know where such a piece draws.
void VectorPiece::include(const QRectF& rect)
{
    if (!m_hasBounds) {
        m_bounds = rect;
        m_hasBounds = true;
        return;
    }
    m_bounds = QRectF(QPointF(std::min(m_bounds.left(), rect.left()), std::min(m_bounds.top(), rect.top())),
        QPointF(std::max(m_bounds.right(), rect.right()), std::max(m_bounds.bottom(), rect.bottom())));
}

std::span<const VectorPiece::Outline> VectorPiece::outlines() const
{
    return m_outlines ? std::span<const Outline>(*m_outlines) : std::span<const Outline>();
}

void VectorPiece::shrink()
{
    m_fillPath.shrink();
    if (!m_outlines)
        return;
    for (Outline& outline : *m_outlines)
        outline.path.shrink();
    m_outlines->shrink_to_fit();
}

bool VectorPiece::isVisible() const
{
    const bool fillShows = m_isFill && m_fillColour.alpha() > 0 && m_fillPath.hasSegments();
    const std::span<const Outline> all = outlines();
    return fillShows
        || std::any_of(all.begin(), all.end(), [](const Outline& o) { return o.pen.color().alpha() > 0; });
}

bool VectorPiece::hits(const QPointF& point) const
{
    if (!within(m_bounds, point))
        return false;
    if (m_isFill && m_fillPath.toPainterPath().contains(point))
        return true;
    const std::span<const Outline> all = outlines();
    return std::any_of(all.begin(), all.end(), [&](const Outline& o) { return hitsOutline(o, point); });
}

bool VectorPiece::hitsOutline(const Outline& outline, const QPointF& point)
{
    const double reach = outline.pen.widthF() / 2 * hitFlattening;
    const QPointF p = point * hitFlattening;
    const QTransform flattening = QTransform::fromScale(hitFlattening, hitFlattening);
    for (const QPolygonF& polygon : outline.path.toPainterPath().toSubpathPolygons(flattening)) {
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            if (distanceToSegment(p, polygon[i - 1], polygon[i]) <= reach)
                return true;
        }
    }
    return false;
}

// The bounds, the outlines' start points and their degeneracy follow from the paths, so the paths
// and the styles are all that is compared.
bool VectorPiece::operator==(const VectorPiece& other) const
{
    const bool sameFill = m_isFill == other.m_isFill
        && (!m_isFill || (m_fillColour == other.m_fillColour && m_fillPath == other.m_fillPath));
    const std::span<const Outline> mine = outlines(), theirs = other.outlines();
    return sameFill && std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), sameOutline);
}

bool VectorPiece::sameOutline(const Outline& a, const Outline& b)
{
    return a.pen == b.pen && a.path == b.path;
}

void VectorPiece::paint(QPainter& painter, BlendMode mode) const
{
    if (m_isFill && m_fillColour.alpha() > 0)
        painter.fillPath(m_fillPath.toPainterPath(), shown(QColor::fromRgba64(m_fillColour), mode));
    for (const Outline& outline : outlines())
        paintOutline(painter, outline, mode);
}

// A stroke whose points all coincide has no direction for Qt to stroke along; with round caps it
// still shows as a dot of the line's width, which a point drawn with the pen gives.
void VectorPiece::paintOutline(QPainter& painter, const Outline& outline, BlendMode mode)
{
    if (outline.pen.color().alpha() == 0)
        return;
    QPen pen = outline.pen;
    pen.setColor(shown(pen.color(), mode));
    if (outline.degenerate) {
        painter.setPen(pen);
        painter.drawPoint(outline.start);
    } else {
        painter.strokePath(outline.path.toPainterPath(), pen);
    }
}

} // namespace ink
