#include "BenchEditor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

using namespace ink;

namespace {

using bench::BenchEditor;
using bench::Repaint;

// One frame while the panel grows into focus: the tween's step and the screen repainted.
void focusFrames(benchmark::State& state, BenchEditor::Panel panel, Repaint repaint)
{
    BenchEditor editor;
    editor.startFocus(panel);
    editor.repaint(repaint);
    for (auto _ : state) {
        // A tween can end before the iterations do. It is then started over with timing paused, so
        // the return to the page and its clock advance stay out of the figure.
        if (!editor.focusTweenRunning()) {
            state.PauseTiming();
            editor.startFocus(panel);
            state.ResumeTiming();
        }
        editor.frame(repaint);
    }
}

// The tween's frames after its first, each with the screen repainted where it changed: what every
// frame of the growth costs once the tap's own work is done. The first frame of each tween is untimed.
void focusLaterFrames(benchmark::State& state, BenchEditor::Panel panel)
{
    BenchEditor editor;
    editor.repaint(Repaint::Changed);
    for (auto _ : state) {
        if (!editor.focusTweenRunning()) {
            state.PauseTiming();
            editor.startFocus(panel);
            editor.frame(Repaint::Changed);
            state.ResumeTiming();
        }
        editor.frame(Repaint::Changed);
    }
}

// The first tap on a panel after the page has come up, and the tween's first frame with the screen
// repainted: what the user waits for before the panel starts to grow. Each round starts a new editor.
void focusFirstFrames(benchmark::State& state, BenchEditor::Panel panel)
{
    std::unique_ptr<BenchEditor> made; // each editor is let go of while the timing is paused
    for (auto _ : state) {
        state.PauseTiming();
        made.reset();
        made = std::make_unique<BenchEditor>();
        BenchEditor& editor = *made;
        editor.context->clock().advance(PanelFocus::durationMs);
        editor.frame(Repaint::Changed);
        // The user's pause before the tap, in which work started at rest finishes off the UI thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.ResumeTiming();
        editor.press(editor.canvas(panel));
        editor.frame(Repaint::Changed);
        if (!editor.focusTweenRunning())
            state.SkipWithError("the tap did not start the focus");
    }
}

// The page at rest: frames that change nothing.
void pageSteadyFrames(benchmark::State& state, Repaint repaint)
{
    BenchEditor editor;
    // Uses up the tracker's first collect, which takes in everything. After it, a Changed frame
    // with an empty region returns before painting.
    editor.repaint(repaint);
    for (auto _ : state)
        editor.frame(repaint);
}

void BM_FocusTweenFrameHalfPanel(benchmark::State& state)
{
    focusFrames(state, BenchEditor::Panel::Half, Repaint::Whole);
}
void BM_FocusTweenFrameHalfPanelChanged(benchmark::State& state)
{
    focusFrames(state, BenchEditor::Panel::Half, Repaint::Changed);
}
void BM_FocusTweenFrameWidePanel(benchmark::State& state)
{
    focusFrames(state, BenchEditor::Panel::Wide, Repaint::Whole);
}
void BM_FocusTweenFrameWidePanelChanged(benchmark::State& state)
{
    focusFrames(state, BenchEditor::Panel::Wide, Repaint::Changed);
}
void BM_FocusTweenLaterFramesHalfPanel(benchmark::State& state)
{
    focusLaterFrames(state, BenchEditor::Panel::Half);
}
void BM_FocusTweenLaterFramesWidePanel(benchmark::State& state)
{
    focusLaterFrames(state, BenchEditor::Panel::Wide);
}
void BM_FocusTweenFirstFrameHalfPanel(benchmark::State& state)
{
    focusFirstFrames(state, BenchEditor::Panel::Half);
}
void BM_FocusTweenFirstFrameWidePanel(benchmark::State& state)
{
    focusFirstFrames(state, BenchEditor::Panel::Wide);
}
void BM_PageSteadyFrame(benchmark::State& state)
{
    pageSteadyFrames(state, Repaint::Whole);
}
void BM_PageSteadyFrameChanged(benchmark::State& state)
{
    pageSteadyFrames(state, Repaint::Changed);
}

BENCHMARK(BM_FocusTweenFrameHalfPanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenFrameHalfPanelChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenFrameWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenFrameWidePanelChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenLaterFramesHalfPanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenLaterFramesWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenFirstFrameHalfPanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusTweenFirstFrameWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageSteadyFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageSteadyFrameChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
