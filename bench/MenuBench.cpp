#include "BenchEditor.h"
#include "community/Submit.h"
#include "community/SubmitDialog.h"
#include "display/MultiStateControl.h"
#include "editor/ComicLibrary.h"
#include "editor/ComicPage.h"
#include "menu/MainMenu.h"
#include "platform/OverlayTextInput.h"

#include <benchmark/benchmark.h>

using namespace ink;
using ink::bench::BenchEditor;
using ink::bench::Repaint;

namespace {

// Five comics in the store, as a user who has been drawing for a while has.
void saveFiveComics(benchmark::State& state, BenchEditor& editor)
{
    editor.drawPage();
    for (int i = 0; i < 5; ++i) {
        editor.root->comicLibrary().setPageSaved(false);
        if (const Status saved = editor.root->comicLibrary().saveToGallery(); !saved)
            state.SkipWithError(qPrintable(saved.error().message));
    }
}

void settle(benchmark::State& state, BenchEditor& editor)
{
    if (!editor.context->settle())
        state.SkipWithError("the background work did not settle");
}

// The home button on the page: the index read, the menu shown over the editor and repainted, the
// newest comic's preview decoded and drawn, the community area as it is without credentials.
void BM_HomeButton(benchmark::State& state)
{
    BenchEditor editor;
    saveFiveComics(state, editor);
    editor.repaint(Repaint::Changed);
    for (auto _ : state) {
        editor.press(*editor.root->editorScreen().homeButton);
        settle(state, editor);
        editor.repaint(Repaint::Changed);
        state.PauseTiming();
        editor.press(*editor.root->mainMenu().controls.newComic2);
        editor.repaint(Repaint::Changed);
        state.ResumeTiming();
    }
}

// A step back or on through the saved comics on the menu, up to the preview drawn and repainted.
void BM_MainMenuStep(benchmark::State& state)
{
    BenchEditor editor;
    saveFiveComics(state, editor);
    editor.press(*editor.root->editorScreen().homeButton);
    settle(state, editor);
    editor.repaint(Repaint::Changed);
    MainMenu& menu = editor.root->mainMenu();
    bool back = true;
    for (auto _ : state) {
        if (menu.galleryIndex == 0)
            back = false;
        else if (menu.galleryIndex == 4)
            back = true;
        editor.press(back ? *menu.controls.mainMenuBackComics : *menu.controls.mainMenuNextComics);
        settle(state, editor);
        editor.repaint(Repaint::Changed);
    }
}

// The submit button with a title and the three boxes ticked: the page rendered without the dialog,
// encoded as PNG on the UI thread and handed to the client, then the screen repainted. Without
// credentials the client is never made, so no network time is counted.
void BM_SubmitPress(benchmark::State& state)
{
    BenchEditor editor;
    editor.drawPage();
    editor.repaint(Repaint::Changed);
    Submit& submit = editor.root->submit();
    SubmitDialog& dialog = *submit.dialog();
    for (auto _ : state) {
        state.PauseTiming();
        editor.press(*editor.root->editorScreen().submitToTwitter);
        submit.tweetText().field().setText(QStringLiteral("A comic about a cat"));
        for (const auto& box : dialog.ticks)
            editor.press(*box);
        editor.repaint(Repaint::Changed);
        state.ResumeTiming();
        editor.press(*dialog.trueButton);
        editor.repaint(Repaint::Changed);
        state.PauseTiming();
        editor.context->clock().runFrames(70); // the failure run plays out and closes the dialog
        editor.repaint(Repaint::Changed);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_HomeButton)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainMenuStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SubmitPress)->Unit(benchmark::kMillisecond)->UseRealTime();
