#include "BenchEditor.h"
#include "shell/CloseGapsChoice.h"

#include <benchmark/benchmark.h>

using namespace ink;
using namespace ink::bench;

namespace {

// A bucket tap in the middle of the focused wide panel as the user waits for it: the press, the fill,
// the release's history snapshot and the repaint of what changed, with the exact fill and with the
// one that closes gaps, on blank paper and on a scribbled panel. The colour alternates, so every tap
// fills the whole area again. Items are the panel's raster pixels.
void tapRepeatedly(benchmark::State& state, bool closeGaps, bool drawn)
{
    BenchEditor editor;
    editor.focusWithTool(BenchEditor::Panel::Wide, ToolId::Bucket);
    PanelCanvas& panel = editor.canvas(BenchEditor::Panel::Wide);
    if (drawn)
        BenchEditor::scribbleOver(*panel.canvasBitmap);
    if (editor.root->state().closeGaps != closeGaps)
        editor.press(*editor.strip(BenchEditor::Panel::Wide).buttons->closeGapsButton);
    editor.repaint(Repaint::Changed);
    const QPointF middle
        = panel.localToGlobal(QPointF(panel.panelSize().width() / 2, panel.panelSize().height() / 2));
    int round = 0;
    for (auto _ : state) {
        editor.root->state().colorIs = ++round % 2 ? 0x3366CC : 0xFFFFFF;
        editor.stage().pointerDown(middle);
        editor.stage().pointerUp(middle);
        editor.repaint(Repaint::Changed);
    }
    state.SetItemsProcessed(state.iterations() * panel.canvasBitmap->width() * panel.canvasBitmap->height());
}

void BM_BucketTapWidePanel(benchmark::State& state)
{
    tapRepeatedly(state, false, false);
}
BENCHMARK(BM_BucketTapWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BucketTapClosingGapsWidePanel(benchmark::State& state)
{
    tapRepeatedly(state, true, false);
}
BENCHMARK(BM_BucketTapClosingGapsWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BucketTapDrawnWidePanel(benchmark::State& state)
{
    tapRepeatedly(state, false, true);
}
BENCHMARK(BM_BucketTapDrawnWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BucketTapClosingGapsDrawnWidePanel(benchmark::State& state)
{
    tapRepeatedly(state, true, true);
}
BENCHMARK(BM_BucketTapClosingGapsDrawnWidePanel)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
