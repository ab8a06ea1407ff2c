// The history at work on the focused wide panel, whose raster is 1022 x 530: a snapshot, undo and
// redo, each in the state a commit leaves (the raster sharing its pixels with the newest snapshot),
// and a whole press on unDoButton. Beside them, the plain copy of the whole raster in the same run.

#include "BenchEditor.h"
#include "panel/FullPanel.h"
#include "panel/PanelCanvas.h"
#include "shell/EditMenu.h"
#include "shell/EditorScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <benchmark/benchmark.h>

namespace ink {
namespace {

// The wide panel focused, with a history of four different pictures.
struct FocusedWidePanel : bench::BenchEditor {
    PanelCanvas& panel;
    int marks = 0;

    FocusedWidePanel()
        : panel(*root->editorScreen().stripB->panel1)
    {
        press(panel);
        context->clock().advance(PanelFocus::durationMs);
        for (int k = 0; k < 3; ++k)
            commit();
    }

    // What a committed stroke leaves: a few new pixels, then the commit's snapshot.
    void commit()
    {
        draw();
        root->addToclipboard();
    }
    void draw()
    {
        ++marks;
        panel.canvasBitmap->fill(QRect((marks * 8) % 1000, 20, 6, 6), 0xFF000000u + QRgb(marks));
    }
    EditMenu& menu() const { return *root->editorScreen().stripB->buttons->mList; }
};

// The snapshot costs nothing until the panel is drawn on next, which then copies the pixels; both
// are counted.
void BM_HistorySnapshotWidePanel(benchmark::State& state)
{
    FocusedWidePanel editor;
    for (auto _ : state) {
        editor.root->addToclipboard();
        editor.draw();
    }
}
BENCHMARK(BM_HistorySnapshotWidePanel)->UseRealTime();

void BM_HistoryUndoWidePanel(benchmark::State& state)
{
    FocusedWidePanel editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.commit();
        state.ResumeTiming();
        editor.root->history().undo(*editor.root->state().panelIs->canvasBitmap);
    }
}
BENCHMARK(BM_HistoryUndoWidePanel)->UseRealTime();

void BM_HistoryRedoWidePanel(benchmark::State& state)
{
    FocusedWidePanel editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.commit();
        editor.root->history().undo(*editor.root->state().panelIs->canvasBitmap);
        state.ResumeTiming();
        editor.root->history().redo(*editor.root->state().panelIs->canvasBitmap);
    }
}
BENCHMARK(BM_HistoryRedoWidePanel)->UseRealTime();

// The user's undo: the press on unDoButton in the open edit menu, with the menu's own handler (and
// the commit it makes), the dispatcher and the release.
void BM_HistoryUndoPressWidePanel(benchmark::State& state)
{
    FocusedWidePanel editor;
    const Node& face = *editor.menu().childByName(QStringLiteral("face"));
    for (auto _ : state) {
        state.PauseTiming();
        editor.commit();
        editor.press(face);
        state.ResumeTiming();
        editor.press(*editor.menu().unDoButton);
    }
}
BENCHMARK(BM_HistoryUndoPressWidePanel)->UseRealTime();

// The baseline: one plain copy of every pixel of the wide panel's raster.
void BM_WholeRasterCopyWidePanel(benchmark::State& state)
{
    FocusedWidePanel editor;
    for (auto _ : state) {
        QImage copy = editor.panel.canvasBitmap->image().copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_WholeRasterCopyWidePanel)->UseRealTime();

} // namespace
} // namespace ink
