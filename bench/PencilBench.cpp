// A pencil move on a long stroke: the sample added, the whole handle list simplified again, the
// whole curve recomputed and plotted onto the stroke's vector layer, with the panel's settings
// (look-ahead 3, tolerance 1.2, thickness 2). The scribble is the one SmoothBench uses, so
// BM_PencilMove there is this cost without the plot.

#include "Scribble.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "smooth/Canvas.h"
#include "smooth/Stroke.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>

namespace ink {
namespace {

// A panel's canvas, its container on a stage where a wide panel would be.
struct Pencil {
    Pencil()
    {
        canvas.setSmoothDistance(3);
        canvas.setSmoothTolerance(1.2);
        canvas.setColor(0);
        stage->addChild(canvas.container());
        canvas.container()->setPosition(10, 300);
    }

    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    Canvas canvas { QRectF(0, 0, 619, 369) };
};

// Feeds the stroke every sample but the last; returns the handles it then holds.
QList<QPointF> drawAllButLast(Stroke& stroke, const QList<QPointF>& samples)
{
    for (qsizetype k = 0; k + 1 < samples.size(); ++k)
        stroke.addPoint(samples[k].x(), samples[k].y());
    return stroke.handles();
}

// Times the work alone, for benchmarks that reset their state between iterations.
template <typename Work> void timeOnly(benchmark::State& state, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void reportSize(benchmark::State& state, const Stroke& stroke)
{
    state.counters["handles"] = double(stroke.handles().size());
    state.counters["points"] = double(stroke.points().size());
}

// The n-th addPoint; each iteration starts again from the handles the first n - 1 samples left.
void BM_PencilAddPoint(benchmark::State& state)
{
    Pencil pencil;
    const QList<QPointF> samples = bench::scribble(int(state.range(0)));
    Stroke stroke(pencil.canvas);
    const QList<QPointF> before = drawAllButLast(stroke, samples);
    const QPointF last = samples.last();
    for (auto _ : state) {
        stroke.setHandles(before);
        timeOnly(state, [&] { stroke.addPoint(last.x(), last.y()); });
    }
    reportSize(state, stroke);
}

// The same move as the stage delivers it: the hit test over the stroke, the container's handler
// and the addPoint.
void BM_PencilStageMove(benchmark::State& state)
{
    Pencil pencil;
    const QList<QPointF> samples = bench::scribble(int(state.range(0)));
    const Node& container = *pencil.canvas.container();
    pencil.stage->pointerDown(container.localToGlobal(samples.first()));
    Stroke& stroke = *pencil.canvas.currentStroke();
    const QList<QPointF> before = drawAllButLast(stroke, samples);
    const QPointF last = container.localToGlobal(samples.last());
    for (auto _ : state) {
        stroke.setHandles(before);
        timeOnly(state, [&] { pencil.stage->pointerMove(last); });
    }
    if (stroke.handles().last() != samples.last())
        state.SkipWithError("the move did not reach the canvas");
    reportSize(state, stroke);
}

// The frame after such a move: the replotted stroke painted onto a panel-sized picture.
void BM_PencilFrame(benchmark::State& state)
{
    Pencil pencil;
    const QList<QPointF> samples = bench::scribble(int(state.range(0)));
    Stroke stroke(pencil.canvas);
    const QList<QPointF> before = drawAllButLast(stroke, samples);
    const QPointF last = samples.last();
    QImage screen(620, 370, QImage::Format_RGB32);
    for (auto _ : state) {
        stroke.setHandles(before);
        stroke.addPoint(last.x(), last.y());
        screen.fill(Qt::white);
        timeOnly(state, [&] {
            QPainter painter(&screen);
            Renderer::render(painter, stroke, {});
        });
    }
    reportSize(state, stroke);
}

BENCHMARK(BM_PencilAddPoint)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilStageMove)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilFrame)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ink
