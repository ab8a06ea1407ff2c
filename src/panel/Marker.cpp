/*
 * Collects one pointer sample per frame and redraws the whole stroke from them, so the result
 * never depends on what an earlier frame drew.
 */
#include "panel/Marker.h"

#include "display/Graphics.h"
#include "panel/MidPoint.h"

namespace ink {

void Marker::frame(const QPointF& pointer, std::uint32_t colour, Graphics& layer)
{
    if (!m_markerDraw)
        return;
    m_markerPoints.push_back(pointer);
    drawLine(m_markerPoints, colour, layer);
}

void Marker::stop()
{
    m_markerDraw = false;
    m_markerPoints = {};
}

void Marker::drawLine(std::span<const QPointF> points, std::uint32_t colour, Graphics& layer)
{
    layer.clear();
    layer.lineStyle(lineWidth, colour, 1);
    if (points.empty())
        return;
    QPointF pen = points.front();
    layer.moveTo(pen.x(), pen.y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        // With 32 curves to a path, the first break comes at i = 33; moving to where the pen
        // already is starts a new path without a gap.
        if (i > 1 && (i - 1) % curvesPerPath == 0)
            layer.moveTo(pen.x(), pen.y());
        pen = midPointBtw(points[i - 1], points[i]);
        layer.curveTo(points[i - 1].x(), points[i - 1].y(), pen.x(), pen.y());
    }
    layer.lineTo(points.back().x(), points.back().y());
}

} // namespace ink
