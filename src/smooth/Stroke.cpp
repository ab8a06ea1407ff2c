#include "smooth/Stroke.h"

#include "smooth/Canvas.h"
#include "smooth/QuadraticArc.h"
#include "smooth/Simplify.h"
#include "smooth/curves/Cardinal.h"
#include "smooth/curves/CatmullRom.h"
#include "smooth/curves/Cubic.h"

namespace ink {

namespace {

constexpr double handleRadius = 5;
constexpr double handleAlpha = 0.5;
constexpr double hairline = 0;
constexpr std::uint32_t black = 0x000000;

QString& currentRenderer()
{
    static QString renderer = Stroke::CUBIC;
    return renderer;
}

} // namespace

const QString& Stroke::renderer()
{
    return currentRenderer();
}

void Stroke::setRenderer(const QString& renderer)
{
    currentRenderer() = renderer;
}

Stroke::Stroke(Canvas& canvas)
    : m_canvas(&canvas)
{
}

QList<QPointF> Stroke::points() const
{
    const QString& selected = renderer();
    if (selected == CUBIC)
        return Cubic::compute(m_handles);
    if (selected == CATMULL_ROM)
        return CatmullRom::compute(m_handles);
    if (selected == CARDINAL)
        return Cardinal::compute(m_handles);
    return {};
}

void Stroke::addPoint(double x, double y)
{
    if (!m_canvas)
        return;
    m_handles.append(QPointF(x, y));
    m_handles = Simplify::simplifyLang(m_handles, m_canvas->smoothDistance(), m_canvas->smoothTolerance());
    plotLines(points());
}

// The replot clears the layer, which keeps rasterized pixels only for the paths that come out
// exactly as before, so it is never shown from a stale raster.
void Stroke::cachePath()
{
    m_cache = points();
    draw();
}

// Ending the outline makes the drawing final, so that the layer rasterizes it once and shows the
// kept pixels from then on; while samples are being added the last path stays open and is painted
// afresh every frame.
void Stroke::draw()
{
    if (!m_cache || m_cache->isEmpty())
        return;
    plotLines(*m_cache);
    moveTo(m_cache->last().x(), m_cache->last().y());
}

void Stroke::flush()
{
    clear();
    m_handles.clear();
    if (m_cache)
        m_cache->clear();
    m_canvas = nullptr;
}

void Stroke::drawHandles()
{
    if (m_handles.isEmpty())
        return;
    lineStyle(hairline, black, handleAlpha);
    moveTo(m_handles.first().x(), m_handles.first().y());
    for (const QPointF& handle : m_handles)
        lineTo(handle.x(), handle.y());
    for (const QPointF& handle : m_handles) {
        moveTo(handle.x() + handleRadius, handle.y());
        QuadraticArc::draw(*this, handle, handleRadius, 0, 360);
    }
}

// The style is read from the owner once per plot, so every line of one plot has the same one; it
// is set once and the lines make outlines with round joins. At full opacity the lines are split
// into paths of linesPerPath, each starting where the last ended: the round ends of two paths
// cover their meeting as a join would, and as the stroke grows the layer keeps every finished path
// rasterized (a new sample changes only the end of the curve), so a frame strokes only the last
// one or two afresh. A translucent line stays one outline, since overlapping ends would show.
void Stroke::plotLines(const QList<QPointF>& points)
{
    if (points.isEmpty() || !m_canvas)
        return;
    clear();
    moveTo(points.first().x(), points.first().y());
    lineStyle(m_canvas->thickness(), m_canvas->color(), m_canvas->alpha());
    const bool inPaths = m_canvas->alpha() >= 1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (inPaths && i > 0 && i % linesPerPath == 0)
            moveTo(points[i - 1].x(), points[i - 1].y());
        lineTo(points[i].x(), points[i].y());
    }
}

} // namespace ink
