// The working page's cost on the UI thread per change to the page, on the start-up page with a
// scribble on each panel and captions: taking the version (the changed panel's picture copied, the
// record made) and handing it to the writer; beside it the check that every frame makes when nothing
// changed, and the frame itself while a version is written off the UI thread. The write's own time,
// off the UI thread, is reported too.
#include "BenchEditor.h"
#include "workpage/WorkPageKeeper.h"

#include <benchmark/benchmark.h>

using namespace ink;
using ink::bench::BenchEditor;

namespace {

// What a committed stroke leaves in the wide panel: its picture written to.
void changeThePage(BenchEditor& editor, int step)
{
    editor.canvas(BenchEditor::Panel::Wide)
        .canvasBitmap->fill(QRect(step % 500, 20, 12, 12), 0xFF000000u + uint(step));
}

BenchEditor& pageWithDrawing()
{
    static BenchEditor editor;
    static const bool drawn = [] {
        editor.drawPage();
        editor.addCaptions();
        return true;
    }();
    static_cast<void>(drawn);
    return editor;
}

void BM_WorkPageChange(benchmark::State& state)
{
    BenchEditor& editor = pageWithDrawing();
    WorkPageKeeper& keeper = editor.root->workPage();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keeper.waitForIdle(QDeadlineTimer::Forever);
        changeThePage(editor, ++step);
        state.ResumeTiming();
        keeper.keepChanges();
    }
    keeper.waitForIdle(QDeadlineTimer::Forever);
}

void BM_WorkPageUnchanged(benchmark::State& state)
{
    BenchEditor& editor = pageWithDrawing();
    WorkPageKeeper& keeper = editor.root->workPage();
    keeper.flush();
    for (auto _ : state)
        keeper.keepChanges();
}

// The frame that shows a change while its version is being written: the writer's thread must not
// hold it up. Beside it the same frame once the version is written.
void BM_FrameWhileWriting(benchmark::State& state, bool writing)
{
    BenchEditor& editor = pageWithDrawing();
    WorkPageKeeper& keeper = editor.root->workPage();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keeper.waitForIdle(QDeadlineTimer::Forever);
        changeThePage(editor, ++step);
        keeper.keepChanges();
        if (!writing)
            keeper.waitForIdle(QDeadlineTimer::Forever);
        state.ResumeTiming();
        editor.frame(ink::bench::Repaint::Changed);
    }
    keeper.waitForIdle(QDeadlineTimer::Forever);
}

// The write itself, off the UI thread: the changed panel encoded, the folder written and swapped in.
void BM_WorkPageWrite(benchmark::State& state)
{
    BenchEditor& editor = pageWithDrawing();
    WorkPageKeeper& keeper = editor.root->workPage();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeThePage(editor, ++step);
        keeper.keepChanges();
        state.ResumeTiming();
        keeper.waitForIdle(QDeadlineTimer::Forever);
    }
}

} // namespace

BENCHMARK(BM_WorkPageChange)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_WorkPageUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameWhileWriting, writing, true)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(BM_FrameWhileWriting, written, false)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_WorkPageWrite)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
