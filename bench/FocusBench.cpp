#include "BenchEditor.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <benchmark/benchmark.h>

using namespace ink;

namespace {

using Editor = bench::BenchEditor;

// Back on the page, then the panel pressed again: its focus tween starts.
void refocus(Editor& editor, const PanelCanvas& panel, const Strip& strip)
{
    if (!editor.root->state().pageMode) {
        editor.press(*strip.buttons->goPageButton);
        editor.context->clock().advance(PanelFocus::durationMs);
    }
    editor.press(panel);
}

// One frame while the panel grows into focus: the tween's step and the whole screen painted.
void focusFrames(benchmark::State& state, std::shared_ptr<Strip> EditorScreen::*strip, int panelIndex)
{
    Editor editor;
    const Strip& focused = *(editor.root->editorScreen().*strip);
    const auto panel = focused.panels()[panelIndex];
    refocus(editor, *panel, focused);
    for (auto _ : state) {
        if (editor.root->state().ready) {
            state.PauseTiming();
            refocus(editor, *panel, focused);
            state.ResumeTiming();
        }
        editor.context->clock().runFrames(1);
        editor.paint();
    }
}

void BM_FocusTweenFrameHalfPanel(benchmark::State& state)
{
    focusFrames(state, &EditorScreen::stripA, 0);
}
BENCHMARK(BM_FocusTweenFrameHalfPanel)->UseRealTime();

void BM_FocusTweenFrameWidePanel(benchmark::State& state)
{
    focusFrames(state, &EditorScreen::stripB, 0);
}
BENCHMARK(BM_FocusTweenFrameWidePanel)->UseRealTime();

// The baseline in the same run: a frame of the page at rest.
void BM_PageSteadyFrame(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        editor.context->clock().runFrames(1);
        editor.paint();
    }
}
BENCHMARK(BM_PageSteadyFrame)->UseRealTime();

} // namespace
