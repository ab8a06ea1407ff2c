// One move of a selection outline, against BM_MemcpyRaster (RasterBench.cpp) of the same run: a
// 400 x 400 unit rectangle, about 1,600 outline steps, is rebuilt in under 1 ms; one reaching a
// million units beyond the screen costs what the screen shows of it.
#include "BenchScreen.h"
#include "display/Graphics.h"
#include "panel/SelectionOutline.h"

#include <benchmark/benchmark.h>

using namespace ink;
using ink::bench::screen;
using ink::bench::show;

namespace {

// Whether a move is also painted, as the next displayed frame paints it.
enum class Painting { RebuildOnly, Shown };

void selectionMove(benchmark::State& state, Painting painting, QPointF corner = { 400, 400 })
{
    Graphics ants;
    ants.setBlendMode(BlendMode::Invert);
    QImage target = screen();
    const QTransform toScreen = QTransform().translate(60, 300).scale(1.2, 1.2);
    const QRectF shown = toScreen.inverted().mapRect(QRectF(QPointF(), target.size()));
    for (auto _ : state) {
        SelectionOutline::drawDashedRect(ants, corner, shown);
        if (painting == Painting::Shown)
            show(target, ants, toScreen);
        benchmark::ClobberMemory();
    }
}

void BM_SelectionMove400(benchmark::State& state)
{
    selectionMove(state, Painting::RebuildOnly);
}
BENCHMARK(BM_SelectionMove400)->Unit(benchmark::kMicrosecond);

void BM_SelectionMove400Shown(benchmark::State& state)
{
    selectionMove(state, Painting::Shown);
}
BENCHMARK(BM_SelectionMove400Shown)->Unit(benchmark::kMicrosecond);

void BM_SelectionMoveFarBeyondTheScreenShown(benchmark::State& state)
{
    selectionMove(state, Painting::Shown, { 1e6, 1e6 });
}
BENCHMARK(BM_SelectionMoveFarBeyondTheScreenShown)->Unit(benchmark::kMicrosecond);

} // namespace
