#include "smooth/Stroke.h"

#include "smooth/Canvas.h"
#include "smooth/QuadraticArc.h"
#include "smooth/Simplify.h"
#include "smooth/curves/Cardinal.h"
#include "smooth/curves/CatmullRom.h"
#include "smooth/curves/Cubic.h"

#include <algorithm>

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

void Stroke::setHandles(const QList<QPointF>& handles)
{
    m_handles = handles;
    m_sweep.forget();
    m_curveShown = false;
    m_heldPoint = 0;
}

void Stroke::addPoint(double x, double y)
{
    if (!m_canvas)
        return;
    const qsizetype changed
        = m_sweep.add(m_handles, QPointF(x, y), m_canvas->smoothDistance(), m_canvas->smoothTolerance());
    replotFrom(changed);
}

LinePlot::Style Stroke::style() const
{
    return { m_canvas->thickness(), m_canvas->color(), m_canvas->alpha() };
}

// The open cubic curve is local, so only its end is computed again; any other is computed whole.
void Stroke::replotFrom(qsizetype changed)
{
    const bool local = renderer() == CUBIC && Cubic::settings().loop() == Loop::Open;
    if (!local || !m_curveShown) {
        m_curve = points();
        m_plot.plot(*this, m_curve, style());
        m_curveShown = local;
        holdUnsettled();
        return;
    }
    Cubic::update(m_handles, changed, m_curve);
    const qsizetype firstPoint = std::max<qsizetype>(changed - 1, 0) * Cubic::settings().samplesPerPiece();
    m_plot.update(*this, m_curve, firstPoint, style());
    holdUnsettled();
}

// The paths from the one that the next sample can change are held back. The hold only moves on:
// moving it back would throw away the kept pixels of the paths it passes, and a later sample that
// does reach behind it costs a redraw of the whole stroke, as every sample once did.
void Stroke::holdUnsettled()
{
    const qsizetype handle = std::max<qsizetype>(m_sweep.firstUnsettled() - 1, 0);
    m_heldPoint = std::max(m_heldPoint, handle * Cubic::settings().samplesPerPiece());
    if (const auto start = m_plot.pathStartOf(m_heldPoint))
        holdFrom(*start);
}

// The cached curve is the one shown when the handles have not changed since, and then only the
// last path is drawn again.
void Stroke::cachePath()
{
    m_cache = points();
    draw();
}

// Ending the outline makes the drawing final, so that the layer rasterizes it once and shows the
// kept pixels from then on; while samples are being added the last paths stay open to change and
// are painted afresh every frame.
void Stroke::draw()
{
    if (!m_cache || m_cache->isEmpty())
        return;
    if (m_canvas) {
        qsizetype same = 0;
        if (m_curveShown) {
            const qsizetype common = std::min(m_cache->size(), m_curve.size());
            while (same < common && (*m_cache)[same] == m_curve[same])
                ++same;
        }
        m_plot.update(*this, *m_cache, same, style());
    }
    m_curveShown = false;
    moveTo(m_cache->last().x(), m_cache->last().y());
    settle();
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
// few afresh. A translucent line stays one outline, since overlapping ends would show.
void Stroke::plotLines(const QList<QPointF>& points)
{
    if (points.isEmpty() || !m_canvas)
        return;
    m_plot.plot(*this, points, style());
    m_curveShown = false;
}

} // namespace ink
