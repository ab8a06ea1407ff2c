#include "BenchEditor.h"
#include "editor/ComicLibrary.h"
#include "editor/ComicPage.h"
#include "gallery/GalleryPanel.h"
#include "shell/EditorScreen.h"
#include "store/GallerySave.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>

using namespace ink;
using ink::bench::BenchEditor;

namespace {

// The start-up page with a scribble on each of its five panels and two captions on each.
void drawPage(BenchEditor& editor)
{
    editor.drawPage();
    editor.addCaptions();
}

void save(benchmark::State& state, ComicLibrary& library)
{
    if (const Status saved = library.saveToGallery(); !saved)
        state.SkipWithError(qPrintable(saved.error().message));
}

// A whole save: the preview, the five panels, the data and the date encoded and written, the files
// flushed and the index updated. A new comic each time, or the same comic saved again.
void BM_SaveToGallery(benchmark::State& state, ComicPage::SaveState kind)
{
    BenchEditor editor;
    drawPage(editor);
    ComicLibrary& library = editor.root->comicLibrary();
    save(state, library);
    for (auto _ : state) {
        library.setPageSaved(kind == ComicPage::EditedComic);
        save(state, library);
    }
}

// The UI thread's own processor time, which the load of other processes on the machine leaves alone.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The UI thread's time in the delay's end of save presses, summed: on the wall clock and on the
// thread's own processor time.
struct UiTime {
    double wallMs = 0;
    double cpuMs = 0;
};

// The real press on the save button, up to the gallery browser shown at the saved comic and closed
// again for the next press, the page then painted on the screen as the window paints it. Timed (with
// a state), the time is all the user waits for, the delay of the busy sign left out, and the UI
// thread's time in the delay's end, where the save used to run whole, is added to the sum.
void pressSave(BenchEditor& editor, ComicPage::SaveState kind, benchmark::State* timed, UiTime& sum)
{
    using Clock = std::chrono::steady_clock;
    const auto untimed = [timed](bool start) {
        if (timed)
            start ? timed->PauseTiming() : timed->ResumeTiming();
    };
    GalleryPanel& gallery = editor.root->galleryPanel();
    untimed(true);
    editor.root->comicLibrary().setPageSaved(
        kind == ComicPage::EditedComic && editor.root->comicLibrary().size() > 0);
    editor.press(*editor.root->editorScreen().addToGalleryButton);
    editor.context->clock().advance(GallerySave::saveDelayMs - 1);
    // The delay is real time in the app, which the hand-run clock does not give the workers.
    QThreadPool::globalInstance()->waitForDone();
    untimed(false);
    const Clock::time_point pressed = Clock::now();
    const double cpuAtPress = threadCpuMs();
    editor.context->clock().advance(1);
    sum.wallMs += std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    sum.cpuMs += threadCpuMs() - cpuAtPress;
    if (!editor.context->settle() || !gallery.isVisible()) {
        if (timed)
            timed->SkipWithError("the save did not reach the gallery browser");
        return;
    }
    untimed(true);
    editor.press(*gallery.closeComicsButton);
    editor.paint();
    untimed(false);
}

void reportUiTime(benchmark::State& state, const UiTime& sum)
{
    state.counters["uiMs"] = benchmark::Counter(sum.wallMs / double(state.iterations()));
    state.counters["uiCpuMs"] = benchmark::Counter(sum.cpuMs / double(state.iterations()));
}

// Save presses after a first one: what each save of a session costs.
void BM_SavePress(benchmark::State& state, ComicPage::SaveState kind)
{
    BenchEditor editor;
    drawPage(editor);
    UiTime warmUp;
    pressSave(editor, kind, nullptr, warmUp);
    UiTime sum;
    for (auto _ : state)
        pressSave(editor, kind, &state, sum);
    reportUiTime(state, sum);
}

// The first save press of a session, in a fresh editor: the preview's drawings and pictures are made off
// the UI thread during the delay, and its end takes them.
void BM_FirstSavePress(benchmark::State& state)
{
    UiTime sum;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<BenchEditor>();
        drawPage(*editor);
        state.ResumeTiming();
        pressSave(*editor, ComicPage::NewComic, &state, sum);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    reportUiTime(state, sum);
}

// The saved comic read back into the page: up to its layouts and captions in place, which is what
// readFormGallery does before it returns, or on to the last panel picture shown, once the codec's
// decodings have been delivered.
enum class ReadUntil { Captions, Pictures };

void BM_ReadFormGallery(benchmark::State& state, ReadUntil until)
{
    BenchEditor editor;
    drawPage(editor);
    save(state, editor.root->comicLibrary());
    editor.root->comicLibrary().place().galleryIndex = 0;
    GalleryPanel& gallery = editor.root->galleryPanel();
    for (auto _ : state) {
        if (const Status read = gallery.readFormGallery(); !read)
            state.SkipWithError(qPrintable(read.error().message));
        if (until == ReadUntil::Captions)
            state.PauseTiming();
        if (!editor.context->settle())
            state.SkipWithError("the decodings did not settle");
        if (until == ReadUntil::Captions)
            state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_SaveToGallery, newComic, ComicPage::NewComic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveToGallery, sameComic, ComicPage::EditedComic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SavePress, newComic, ComicPage::NewComic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SavePress, sameComic, ComicPage::EditedComic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FirstSavePress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_ReadFormGallery, captions, ReadUntil::Captions)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFormGallery, pictures, ReadUntil::Pictures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
