// The brush at work on the focused wide panel: the frames that take samples while drawing, and the
// commit into the panel's raster at the release. Each runs beside the plain way, which computes
// the outlines afresh and draws every middle piece again at every sample.

#include "display/Graphics.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "panel/Brush.h"
#include "panel/BrushRules.h"
#include "panel/RibbonGeometry.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace ink {
namespace {

// The wide panel: 511 x 265 units, its raster twice that.
constexpr double panelWidth = 511;
constexpr double panelHeight = 265;
constexpr int rasterScale = 2;

// The focused wide panel: scale 1.61, turned by 90 degrees, in the middle of the stage.
QTransform panelOnScreen()
{
    QTransform toScreen;
    toScreen.translate(320 + panelHeight * 1.61 / 2, 568 - panelWidth * 1.61 / 2);
    toScreen.rotate(90);
    toScreen.scale(1.61, 1.61);
    return toScreen;
}

// One pointer position per frame: a wave across the panel, 1.5 units right and up to 19 units up
// or down a frame, repeating every 30 frames. So the 30th and the 300th sample meet the same
// geometry and differ only in what the ribbon holds before them.
QList<QPointF> pointerPath(int frames)
{
    constexpr double period = 30;
    QList<QPointF> path;
    for (int k = 0; k < frames; ++k)
        path.append(QPointF(
            30 + 1.5 * k, panelHeight / 2 + 90 * std::sin(2 * std::numbers::pi * (k + 0.5) / period)));
    return path;
}

BrushRules::Uniform jitterSource()
{
    auto engine = std::make_shared<std::mt19937_64>(1);
    return [engine] { return double((*engine)() >> 11) * 0x1p-53; };
}

// The panel's brush, started on a black stroke.
class FastBrush {
public:
    FastBrush(const QPointF& press, Graphics& layer)
        : m_brush(press)
        , m_uniform(jitterSource())
    {
        m_brush.useSettings(BrushMode::Brush, 0);
        m_brush.start(press, layer);
    }

    void frame(const QPointF& pointer, Graphics& layer) { m_brush.frame(pointer, layer, m_uniform); }
    const RibbonOutlines& outlines() const { return m_brush.ribbon().outlines(); }
    // A sample redraws the pieces that touch the last four outline entries, and their reach back.
    qsizetype firstChangedOutline() const { return m_brush.ribbon().points().size() - 4; }

private:
    Brush m_brush;
    BrushRules::Uniform m_uniform;
};

// The same sampling, with the outlines computed afresh and every piece drawn again at every sample.
class PlainBrush {
public:
    PlainBrush(const QPointF& press, Graphics&)
        : m_uniform(jitterSource())
        , m_temp(press)
        , m_sampledAt(press)
        , m_points { PointData { press, 0, {}, {}, 1 } }
        , m_colorPart { 0 }
    {
    }

    void frame(const QPointF& pointer, Graphics& layer)
    {
        const int brushWidth = BrushRules::widthFor(Brush::brushBaseWidth, m_temp, pointer);
        m_temp = pointer;
        const auto sample = BrushRules::sampleFor(m_points, m_sampledAt, pointer, brushWidth, m_uniform);
        if (!sample)
            return;
        m_sampledAt = pointer;
        m_points.append(*sample);
        m_colorPart.append(0);
        m_outlines = {};
        RibbonGeometry::calculatePoints(m_points, brushWidth, m_outlines);
        RibbonGeometry::drawCurve(layer, m_outlines, m_colorPart);
    }
    const RibbonOutlines& outlines() const { return m_outlines; }
    qsizetype firstChangedOutline() const { return 0; }

private:
    BrushRules::Uniform m_uniform;
    QPointF m_temp;
    QPointF m_sampledAt;
    QList<PointData> m_points;
    QList<std::int32_t> m_colorPart;
    RibbonOutlines m_outlines;
};

QImage screen()
{
    QImage image(640, 1136, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

using Clock = std::chrono::steady_clock;

// What a frame changes on the screen: the pieces that touch outline entries `first` to the end.
// A quadratic piece lies within the hull of its outline points, so their bounds hold it.
QRect damage(const RibbonOutlines& outlines, qsizetype first, const QTransform& toScreen)
{
    QRectF area;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < outlines.right.size(); ++i)
        area |= QRectF(outlines.right[i], outlines.left[i]).normalized();
    return toScreen.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
}

enum class Repaint { Damage, WholeScreen };

// The last `measured` frames of a stroke of n samples, each taking a sample: width, sampling,
// outlines, pieces, and the layer drawn on the screen through its cache. With Repaint::Damage the
// screen is repainted only where the frame changed it: the four outline entries at the end for
// Brush, the whole ribbon for the plain way. Reported per frame.
template <typename Stroke> void framesUpTo(benchmark::State& state, Repaint repaint)
{
    constexpr int measured = 10;
    const int n = int(state.range(0));
    const QList<QPointF> path = pointerPath(n);
    const QTransform toScreen = panelOnScreen();
    QImage shown = screen();
    for (auto _ : state) {
        Graphics layer;
        Stroke stroke(path.first(), layer);
        for (int k = 0; k < n - measured; ++k)
            stroke.frame(path[k], layer);
        QPainter painter(&shown);
        Renderer::render(painter, layer, toScreen);
        const auto start = Clock::now();
        for (int k = n - measured; k < n; ++k) {
            stroke.frame(path[k], layer);
            if (repaint == Repaint::Damage)
                painter.setClipRect(damage(stroke.outlines(), stroke.firstChangedOutline(), toScreen));
            Renderer::render(painter, layer, toScreen);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / measured);
    }
}

void BM_BrushFrame(benchmark::State& state)
{
    framesUpTo<FastBrush>(state, Repaint::Damage);
}
void BM_BrushFramePlain(benchmark::State& state)
{
    framesUpTo<PlainBrush>(state, Repaint::Damage);
}
void BM_BrushFrameWholeScreen(benchmark::State& state)
{
    framesUpTo<FastBrush>(state, Repaint::WholeScreen);
}

// The release of a stroke of n samples: the live layer drawn into a white wide-panel raster at
// twice its size, with smoothing. The layer was last shown on the screen, as in the app.
template <typename Stroke> void commitOf(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QList<QPointF> path = pointerPath(n);
    Graphics layer;
    Stroke stroke(path.first(), layer);
    for (const QPointF& at : path)
        stroke.frame(at, layer);
    const RasterPtr raster
        = Raster::create(int(panelWidth * rasterScale), int(panelHeight * rasterScale), Transparency::Opaque);
    const QTransform atRasterScale = QTransform::fromScale(rasterScale, rasterScale);
    QImage shown = screen();
    for (auto _ : state) {
        {
            QPainter painter(&shown);
            Renderer::render(painter, layer, panelOnScreen());
        }
        raster->fillAll(0xFFFFFFFF);
        const auto start = Clock::now();
        raster->draw(layer, atRasterScale, Smoothing::On);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["commands"] = double(layer.commandCount());
}

void BM_BrushCommit(benchmark::State& state)
{
    commitOf<FastBrush>(state);
}
void BM_BrushCommitPlain(benchmark::State& state)
{
    commitOf<PlainBrush>(state);
}

} // namespace

// Medians of five runs; the plain way gets fewer iterations, each of which builds its long layer.
void frames(benchmark::internal::Benchmark* b, int iterations)
{
    b->Arg(30)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
    b->Iterations(iterations)->Repetitions(5)->ReportAggregatesOnly(true);
}

void commits(benchmark::internal::Benchmark* b, int iterations)
{
    b->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->Iterations(iterations)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_BrushFrame)->Apply([](auto* b) { frames(b, 200); });
BENCHMARK(BM_BrushFrameWholeScreen)->Apply([](auto* b) { frames(b, 200); });
BENCHMARK(BM_BrushFramePlain)->Apply([](auto* b) { frames(b, 8); });
BENCHMARK(BM_BrushCommit)->Apply([](auto* b) { commits(b, 50); });
BENCHMARK(BM_BrushCommitPlain)->Apply([](auto* b) { commits(b, 5); });

} // namespace ink
