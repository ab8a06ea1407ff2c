// One frame of the marker, against BM_MemcpyRaster (RasterBench.cpp) of the same run: with 600
// samples the whole line is rebuilt and shown in under 0.5 ms.
#include "BenchScreen.h"
#include "Scribble.h"
#include "display/Graphics.h"
#include "panel/Marker.h"

#include <benchmark/benchmark.h>
#include <span>

using namespace ink;
using ink::bench::screen;
using ink::bench::show;

namespace {

// The wide panel as focused: turned by a quarter turn at scale 1.61, on the portrait screen.
QTransform focusedWidePanel()
{
    return QTransform().translate(540, 110).rotate(90).scale(1.61, 1.61);
}

void BM_MarkerFrame600Samples(benchmark::State& state)
{
    const QList<QPointF> samples = bench::scribble(600);
    const std::span<const QPointF> points(samples.constData(), std::size_t(samples.size()));
    Graphics layer;
    QImage target = screen();
    for (auto _ : state) {
        Marker::drawLine(points, 0x009788, layer);
        show(target, layer, focusedWidePanel());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MarkerFrame600Samples)->Unit(benchmark::kMicrosecond);

} // namespace
