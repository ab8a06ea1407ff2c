#include "smooth/LinePlot.h"

#include <algorithm>

namespace ink {

void LinePlot::plot(Graphics& layer, const QList<QPointF>& points, const Style& style)
{
    if (points.isEmpty())
        return;
    layer.clear();
    layer.moveTo(points.first().x(), points.first().y());
    layer.lineStyle(style.thickness, style.colour, style.alpha);
    m_style = style;
    m_pathStarts.clear();
    if (const auto start = layer.checkpoint())
        m_pathStarts.push_back(*start);
    drawFrom(layer, points, 0, style.alpha >= 1);
}

// A translucent line is one outline, so it is drawn whole; so is a plot in another style, one whose
// first point changed, or one on a layer cleared meanwhile. The path of a point ends at most linesPerPath
// lines later and begins with a move to the point before its first line, which lies before the change.
void LinePlot::update(
    Graphics& layer, const QList<QPointF>& points, qsizetype firstChanged, const Style& style)
{
    if (points.isEmpty())
        return;
    const qsizetype last = points.size() - 1;
    const qsizetype path = std::min(std::max<qsizetype>(firstChanged, 0), last) / m_linesPerPath;
    const bool kept = firstChanged > 0 && m_style == style && style.alpha >= 1
        && path < qsizetype(m_pathStarts.size()) && layer.rewind(m_pathStarts[std::size_t(path)]);
    if (!kept) {
        plot(layer, points, style);
        return;
    }
    m_pathStarts.resize(std::size_t(path) + 1);
    drawFrom(layer, points, path * m_linesPerPath, true);
}

std::optional<Graphics::Checkpoint> LinePlot::pathStartOf(qsizetype point) const
{
    const qsizetype path = std::max<qsizetype>(point, 0) / m_linesPerPath;
    if (path >= qsizetype(m_pathStarts.size()))
        return std::nullopt;
    return m_pathStarts[std::size_t(path)];
}

void LinePlot::drawFrom(Graphics& layer, const QList<QPointF>& points, qsizetype from, bool inPaths)
{
    for (qsizetype i = from; i < points.size(); ++i) {
        if (inPaths && i > from && i % m_linesPerPath == 0) {
            layer.moveTo(points[i - 1].x(), points[i - 1].y());
            if (const auto start = layer.checkpoint())
                m_pathStarts.push_back(*start);
        }
        layer.lineTo(points[i].x(), points[i].y());
    }
}

} // namespace ink
