// Frames of a stroke on the focused panel, as the user waits for them: the pointer moved, the
// frame's handlers (the tool takes its sample), the screen repainted. Each case runs with the whole
// screen repainted (what the window did before it tracked changes) and with the changed region only,
// in the same run. The stroke has the given number of samples before the timed frames.

#include "BenchEditor.h"
#include "Scribble.h"
#include "panel/ToolId.h"

#include <QList>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace ink;

namespace {

using bench::BenchEditor;
using bench::Repaint;
using Panel = BenchEditor::Panel;
using WallClock = std::chrono::steady_clock;

constexpr int timedFrames = 30;

// The scribble, made for a 620 x 370 panel, stretched over the panel as it shows on the stage.
QList<QPointF> strokeOver(const QRectF& panel, int samples)
{
    const QRectF inside = panel.adjusted(
        panel.width() * 0.05, panel.height() * 0.05, -panel.width() * 0.05, -panel.height() * 0.05);
    QList<QPointF> path;
    for (const QPointF& p : bench::scribble(samples))
        path.append(QPointF(
            inside.left() + p.x() / 620 * inside.width(), inside.top() + p.y() / 370 * inside.height()));
    return path;
}

// The editor with a stroke of `samples` samples under way on the focused panel, its screen painted.
struct Drawing {
    BenchEditor editor;
    QList<QPointF> path;
    qsizetype next = 0;

    Drawing(Panel panel, ToolId tool, int samples, Repaint repaint)
    {
        editor.focusWithTool(panel, tool);
        path = strokeOver(editor.canvas(panel).bounds(nullptr), samples + timedFrames * 8);
        editor.stage().pointerDown(path[next++]);
        while (next < samples)
            sample(Repaint::Whole);
        editor.repaint(repaint);
    }

    void sample(Repaint repaint)
    {
        editor.stage().pointerMove(path[next++]);
        editor.frame(repaint);
    }
};

void drawFrames(benchmark::State& state, Panel panel, ToolId tool, Repaint repaint)
{
    Drawing drawing(panel, tool, int(state.range(0)), repaint);
    for (auto _ : state)
        drawing.sample(repaint);
}

// The renderer alone after a one-sample brush change: the frame's handlers run untimed.
void brushSamplePaint(benchmark::State& state, Repaint repaint)
{
    Drawing drawing(Panel::Half, ToolId::Brush, int(state.range(0)), repaint);
    for (auto _ : state) {
        drawing.editor.stage().pointerMove(drawing.path[drawing.next++]);
        drawing.editor.context->clock().runFrames(1);
        const auto start = WallClock::now();
        drawing.editor.repaint(repaint);
        state.SetIterationTime(std::chrono::duration<double>(WallClock::now() - start).count());
    }
}

const char* nameOf(Repaint repaint)
{
    return repaint == Repaint::Whole ? "WholeScreen" : "Changed";
}

const bool registered = [] {
    const struct {
        const char* name;
        Panel panel;
    } panels[] = { { "HalfPanel", Panel::Half }, { "WidePanel", Panel::Wide } };
    const struct {
        const char* name;
        ToolId tool;
    } tools[] = { { "Brush", ToolId::Brush }, { "Marker", ToolId::Marker }, { "Pencil", ToolId::Pencil } };
    for (const auto& tool : tools) {
        for (const auto& panel : panels) {
            for (Repaint repaint : { Repaint::Whole, Repaint::Changed }) {
                const std::string name
                    = std::string("BM_") + tool.name + "Frame" + panel.name + "/" + nameOf(repaint);
                benchmark::RegisterBenchmark(name.c_str(), drawFrames, panel.panel, tool.tool, repaint)
                    ->Arg(100)
                    ->Arg(1000)
                    ->Arg(5000)
                    ->Iterations(timedFrames)
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    for (Repaint repaint : { Repaint::Whole, Repaint::Changed })
        benchmark::RegisterBenchmark(
            (std::string("BM_BrushSamplePaint/") + nameOf(repaint)).c_str(), brushSamplePaint, repaint)
            ->Arg(1000)
            ->Iterations(timedFrames * 4)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
