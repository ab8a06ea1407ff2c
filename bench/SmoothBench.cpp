// The pencil's work at every pointer move: the whole handle list simplified again and the whole
// curve recomputed, with the panel's settings (look-ahead 3, tolerance 1.2, Cubic at its defaults).

#include "Scribble.h"
#include "smooth/Simplify.h"
#include "smooth/curves/Cubic.h"

#include <QList>
#include <QPointF>
#include <benchmark/benchmark.h>

namespace ink {
namespace {

constexpr int lookAhead = 3;
constexpr double tolerance = 1.2;

using bench::scribble;

// What a stroke does for one move: append the sample, simplify everything, recompute the curve.
QList<QPointF> addPoint(QList<QPointF>& handles, const QPointF& sample)
{
    handles.append(sample);
    handles = Simplify::simplifyLang(handles, lookAhead, tolerance);
    return Cubic::compute(handles);
}

// One move at the end of a stroke of `n` samples, the handles being what the earlier moves left.
void BM_PencilMove(benchmark::State& state)
{
    const QList<QPointF> samples = scribble(int(state.range(0)));
    QList<QPointF> handles;
    for (qsizetype k = 0; k + 1 < samples.size(); ++k)
        addPoint(handles, samples[k]);
    handles.append(samples.last());
    qsizetype kept = 0;
    qsizetype plotted = 0;
    for (auto _ : state) {
        const QList<QPointF> simplified = Simplify::simplifyLang(handles, lookAhead, tolerance);
        const QList<QPointF> points = Cubic::compute(simplified);
        benchmark::DoNotOptimize(points.constData());
        kept = simplified.size();
        plotted = points.size();
    }
    state.counters["handles"] = double(kept);
    state.counters["points"] = double(plotted);
}

// A whole gesture of `n` moves, from the press to the release.
void BM_PencilGesture(benchmark::State& state)
{
    const QList<QPointF> samples = scribble(int(state.range(0)));
    for (auto _ : state) {
        QList<QPointF> handles;
        for (const QPointF& sample : samples)
            benchmark::DoNotOptimize(addPoint(handles, sample).constData());
    }
    state.counters["moves"]
        = benchmark::Counter(double(samples.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// For comparison: the raw samples simplified in one go and drawn, as if none had been dropped before.
void BM_RawSamples(benchmark::State& state)
{
    const QList<QPointF> samples = scribble(int(state.range(0)));
    qsizetype kept = 0;
    for (auto _ : state) {
        const QList<QPointF> simplified = Simplify::simplifyLang(samples, lookAhead, tolerance);
        benchmark::DoNotOptimize(Cubic::compute(simplified).constData());
        kept = simplified.size();
    }
    state.counters["handles"] = double(kept);
}

BENCHMARK(BM_PencilMove)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilGesture)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSamples)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ink
