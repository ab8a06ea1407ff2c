#include "display/PiecePath.h"

#include <algorithm>

namespace ink {

// Room for a typical piece from the start (a brush piece takes a dozen points or so), so that it
// does not grow step by step; shrink() gives back what a finished piece leaves unused.
PiecePath::PiecePath(const QPointF& start)
{
    m_points.reserve(roomAtStart);
    m_kinds.reserve(roomAtStart);
    m_points.push_back(start);
    m_kinds.push_back(Kind::Move);
}

void PiecePath::moveTo(const QPointF& to)
{
    if (m_kinds.back() == Kind::Move) {
        m_points.back() = to;
        return;
    }
    m_points.push_back(to);
    m_kinds.push_back(Kind::Move);
}

void PiecePath::lineTo(const QPointF& to)
{
    if (to == m_points.back())
        return;
    m_points.push_back(to);
    m_kinds.push_back(Kind::Line);
}

void PiecePath::quadTo(const QPointF& control, const QPointF& to)
{
    if (control == m_points.back() && to == control)
        return;
    m_points.push_back(control);
    m_points.push_back(to);
    m_kinds.push_back(Kind::Quad);
}

QPainterPath PiecePath::toPainterPath() const
{
    QPainterPath path;
    path.reserve(int(m_points.size() + m_points.size() / 2));
    std::size_t at = 0;
    for (const Kind kind : m_kinds) {
        switch (kind) {
        case Kind::Move:
            path.moveTo(m_points[at++]);
            break;
        case Kind::Line:
            path.lineTo(m_points[at++]);
            break;
        case Kind::Quad:
            path.quadTo(m_points[at], m_points[at + 1]);
            at += 2;
            break;
        }
    }
    return path;
}

bool PiecePath::operator==(const PiecePath& other) const
{
    return m_kinds == other.m_kinds
        && std::equal(m_points.begin(), m_points.end(), other.m_points.begin(), other.m_points.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); });
}

void PiecePath::shrink()
{
    m_points.shrink_to_fit();
    m_kinds.shrink_to_fit();
}

} // namespace ink
