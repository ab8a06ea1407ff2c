// One frame of the marker, against BM_MemcpyRaster (RasterBench.cpp) of the same run: with 600
// samples the whole line is rebuilt and shown in under 0.5 ms. The baseline
// BM_MarkerFrame600SamplesOnePath is the same frame with the line stroked as one path, which the
// layer has to stroke whole every frame; the marker's paths of Marker::curvesPerPath curves are
// kept rasterized by the layer from frame to frame, so only the last one is stroked.
#include "BenchScreen.h"
#include "Scribble.h"
#include "display/Graphics.h"
#include "panel/Marker.h"
#include "panel/MidPoint.h"

#include <benchmark/benchmark.h>
#include <span>

using namespace ink;
using ink::bench::screen;
using ink::bench::show;

namespace {

using DrawLine = void (*)(std::span<const QPointF>, std::uint32_t, Graphics&);

// The wide panel as focused: turned by a quarter turn at scale 1.61, on the portrait screen.
QTransform focusedWidePanel()
{
    return QTransform().translate(540, 110).rotate(90).scale(1.61, 1.61);
}

void drawAsOnePath(std::span<const QPointF> points, std::uint32_t colour, Graphics& layer)
{
    layer.clear();
    layer.lineStyle(Marker::lineWidth, colour, 1);
    layer.moveTo(points.front().x(), points.front().y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF end = midPointBtw(points[i - 1], points[i]);
        layer.curveTo(points[i - 1].x(), points[i - 1].y(), end.x(), end.y());
    }
    layer.lineTo(points.back().x(), points.back().y());
}

void markerFrame(benchmark::State& state, DrawLine drawLine)
{
    const QList<QPointF> samples = bench::scribble(600);
    const std::span<const QPointF> points(samples.constData(), std::size_t(samples.size()));
    Graphics layer;
    QImage target = screen();
    for (auto _ : state) {
        drawLine(points, 0x009788, layer);
        show(target, layer, focusedWidePanel());
        benchmark::ClobberMemory();
    }
}

void BM_MarkerFrame600Samples(benchmark::State& state)
{
    markerFrame(state, Marker::drawLine);
}
BENCHMARK(BM_MarkerFrame600Samples)->Unit(benchmark::kMicrosecond);

void BM_MarkerFrame600SamplesOnePath(benchmark::State& state)
{
    markerFrame(state, drawAsOnePath);
}
BENCHMARK(BM_MarkerFrame600SamplesOnePath)->Unit(benchmark::kMicrosecond);

} // namespace
