// Long strokes in the editor as the app runs it: the focused wide panel (turned a quarter turn),
// the tool chosen from its tool list, a press, one pointer move and one displayed frame at a time,
// the screen repainted where the frame changed it, as the window does. Each figure is taken after n
// samples; the one at 100 samples beside the one at 20,000 shows whether a frame's work grows with
// the stroke. The release is the pointer-up with its commit and the repaint after it.
//
// The smooth input is the scribble's sub-pixel positions; the mouse input is the same path rounded
// to whole stage pixels, as a mouse reports it. "bytes/sample" is the heap the stroke holds just
// before its release, per sample taken.

#include "BenchEditor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <malloc.h>

namespace ink {
namespace {

using Clock = std::chrono::steady_clock;
using bench::BenchEditor;
using bench::Repaint;

enum class Input { Smooth, Mouse };

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The editor with the wide panel focused on the tool, and the stroke's pointer path on the stage.
struct LongStroke {
    BenchEditor editor;
    QList<QPointF> path;

    LongStroke(ToolId tool, int samples, Input input)
    {
        editor.focusWithTool(BenchEditor::Panel::Wide, tool);
        editor.repaint(Repaint::Changed);
        const PanelCanvas& panel = editor.canvas(BenchEditor::Panel::Wide);
        // The scribble is made for a 620 x 370 panel; the wide one is 511 x 265.
        const QSizeF size = panel.panelSize();
        for (const QPointF& at : bench::scribble(samples)) {
            QPointF onStage = panel.localToGlobal(
                QPointF(8 + at.x() * (size.width() - 16) / 620, 8 + at.y() * (size.height() - 16) / 370));
            if (input == Input::Mouse)
                onStage = QPointF(std::round(onStage.x()), std::round(onStage.y()));
            path.append(onStage);
        }
    }

    Stage& stage() { return editor.stage(); }

    void frameAt(const QPointF& at)
    {
        stage().pointerMove(at);
        editor.frame(Repaint::Changed);
    }

    // The press and every frame but the last `left`.
    void drawAllBut(int left)
    {
        stage().pointerDown(path.first());
        editor.frame(Repaint::Changed);
        for (qsizetype k = 1; k < path.size() - left; ++k)
            frameAt(path[k]);
    }
};

// The brush and the eraser take a sample only when both coordinates moved, the marker every frame,
// the pencil at every move.
void strokeFrames(benchmark::State& state, ToolId tool, Input input)
{
    constexpr int measured = 10;
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LongStroke stroke(tool, n, input);
        stroke.drawAllBut(measured);
        const double pixelsBefore = stroke.editor.repaintedPixels;
        const auto start = Clock::now();
        for (qsizetype k = n - measured; k < n; ++k)
            stroke.frameAt(stroke.path[k]);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / measured);
        state.counters["px/frame"] = (stroke.editor.repaintedPixels - pixelsBefore) / measured;
        stroke.stage().pointerUp(stroke.path.last());
        state.ResumeTiming();
    }
}

void strokeRelease(benchmark::State& state, ToolId tool)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        LongStroke stroke(tool, n, Input::Smooth);
        const std::size_t before = heapInUse();
        stroke.drawAllBut(0);
        const std::size_t held = heapInUse() - std::min(before, heapInUse());
        const auto start = Clock::now();
        stroke.stage().pointerUp(stroke.path.last());
        stroke.editor.repaint(Repaint::Changed);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["bytes/sample"] = double(held) / n;
    }
}

void BM_LongBrushFrame(benchmark::State& state)
{
    strokeFrames(state, ToolId::Brush, Input::Smooth);
}
void BM_LongBrushRelease(benchmark::State& state)
{
    strokeRelease(state, ToolId::Brush);
}
void BM_LongMarkerFrame(benchmark::State& state)
{
    strokeFrames(state, ToolId::Marker, Input::Smooth);
}
void BM_LongMarkerRelease(benchmark::State& state)
{
    strokeRelease(state, ToolId::Marker);
}
void BM_LongPencilFrame(benchmark::State& state)
{
    strokeFrames(state, ToolId::Pencil, Input::Smooth);
}
void BM_LongPencilFrameMouse(benchmark::State& state)
{
    strokeFrames(state, ToolId::Pencil, Input::Mouse);
}
void BM_LongPencilRelease(benchmark::State& state)
{
    strokeRelease(state, ToolId::Pencil);
}

void lengths(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(2000)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LongBrushFrame)->Apply(lengths);
BENCHMARK(BM_LongBrushRelease)->Apply(lengths);
BENCHMARK(BM_LongMarkerFrame)->Apply(lengths);
BENCHMARK(BM_LongMarkerRelease)->Apply(lengths);
BENCHMARK(BM_LongPencilFrame)->Apply(lengths);
BENCHMARK(BM_LongPencilFrameMouse)->Apply(lengths);
BENCHMARK(BM_LongPencilRelease)->Apply(lengths);

} // namespace
} // namespace ink
