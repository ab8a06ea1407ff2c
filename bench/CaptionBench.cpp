#include "BenchEditor.h"

#include <benchmark/benchmark.h>

using namespace ink;

namespace {

using bench::BenchEditor;
using bench::Repaint;

// A page frame that changes nothing, with ten captions on its five panels or with none, in the same
// run: the captions may add at most a tenth of a millisecond.
void pageFrames(benchmark::State& state, bool captions, Repaint repaint)
{
    BenchEditor editor;
    if (captions)
        editor.addCaptions();
    editor.repaint(Repaint::Whole);
    editor.repaint(repaint);
    for (auto _ : state)
        editor.frame(repaint);
}

void BM_PageFrameWithoutCaptions(benchmark::State& state)
{
    pageFrames(state, false, Repaint::Whole);
}
void BM_PageFrameWithTenCaptions(benchmark::State& state)
{
    pageFrames(state, true, Repaint::Whole);
}
void BM_PageFrameWithoutCaptionsChanged(benchmark::State& state)
{
    pageFrames(state, false, Repaint::Changed);
}
void BM_PageFrameWithTenCaptionsChanged(benchmark::State& state)
{
    pageFrames(state, true, Repaint::Changed);
}
BENCHMARK(BM_PageFrameWithoutCaptions)->UseRealTime();
BENCHMARK(BM_PageFrameWithTenCaptions)->UseRealTime();
BENCHMARK(BM_PageFrameWithoutCaptionsChanged)->UseRealTime();
BENCHMARK(BM_PageFrameWithTenCaptionsChanged)->UseRealTime();

// One character typed into a caption of 60: the field's change lays the caption out again, then the
// next frame shows it. A typed character and a Backspace take turns, so the caption stays at 60.
void BM_CaptionTypedCharacter(benchmark::State& state)
{
    BenchEditor editor;
    editor.startCaption(BenchEditor::Panel::Half);
    editor.stage().typeText(QString::fromUtf8("كان يا ما كان في قديم الزمان رجل يرسم القصص المصورة كل يو"));
    editor.repaint(Repaint::Changed);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            editor.stage().keyPress(Stage::Key::Backspace);
        else
            editor.stage().typeText(QString::fromUtf8("م"));
        typed = !typed;
        editor.frame(Repaint::Changed);
    }
}
BENCHMARK(BM_CaptionTypedCharacter)->UseRealTime();

} // namespace
