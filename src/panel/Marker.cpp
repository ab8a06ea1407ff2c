/*
 * Collects pointer samples during a stroke and draws them as a smoothed line. frame() resumes at
 * the last path's checkpoint or rebuilds from the first sample, drawLine() rebuilds from scratch,
 * and both draw through drawFrom(). stop() forgets samples and checkpoint.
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
    // Not met on a stroke's first frame, after a colour change or when the layer cannot rewind;
    // the whole line is then redrawn.
    if (m_lastPath && m_lastPath->colour == colour && layer.rewind(m_lastPath->layer)) {
        drawFrom(*m_lastPath, m_markerPoints, layer);
        return;
    }
    layer.clear();
    layer.lineStyle(lineWidth, colour, 1);
    const QPointF first = m_markerPoints.front();
    layer.moveTo(first.x(), first.y());
    m_lastPath = PathStart { *layer.checkpoint(), 1, first, colour };
    drawFrom(*m_lastPath, m_markerPoints, layer);
}

void Marker::stop()
{
    m_markerDraw = false;
    m_markerPoints = {};
    m_lastPath.reset();
}

void Marker::drawLine(std::span<const QPointF> points, std::uint32_t colour, Graphics& layer)
{
    layer.clear();
    layer.lineStyle(lineWidth, colour, 1);
    if (points.empty())
        return;
    layer.moveTo(points.front().x(), points.front().y());
    PathStart start { *layer.checkpoint(), 1, points.front(), colour };
    drawFrom(start, points, layer);
}

// A path ends before every curvesPerPath-th curve; the move that starts the next one leaves the
// layer between pieces, which is where the next frame comes back to.
void Marker::drawFrom(PathStart& start, std::span<const QPointF> points, Graphics& layer)
{
    QPointF pen = start.pen;
    for (std::size_t i = start.sample; i < points.size(); ++i) {
        // With 32 curves a path, sample 33 opens the second; the last test keeps a resumed path
        // from splitting again at its own start.
        if (i > 1 && (i - 1) % curvesPerPath == 0 && i > start.sample) {
            layer.moveTo(pen.x(), pen.y());
            start = PathStart { *layer.checkpoint(), i, pen, start.colour };
        }
        pen = midPointBtw(points[i - 1], points[i]);
        layer.curveTo(points[i - 1].x(), points[i - 1].y(), pen.x(), pen.y());
    }
    // Drawn after the checkpoint, so the next frame's rewind drops it before adding curves.
    layer.lineTo(points.back().x(), points.back().y());
}

} // namespace ink
