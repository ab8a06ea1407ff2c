#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/StageView.h"
#include "panel/PanelCanvas.h"
#include "platform/KeyValueStore.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ink;

namespace {

// The editor as the app runs it, past the splash and without the help, painted into a screen-sized
// picture as the window paints it.
struct Editor {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::shared_ptr<EditorRoot> root;
    QImage screen = QImage(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32);

    Editor()
    {
        AppOptions options;
        options.dataDir = dir.filePath(QStringLiteral("data"));
        options.documentsDir = dir.filePath(QStringLiteral("documents"));
        options.seed = 1;
        context = std::make_unique<AppContext>(options, AppContext::Mode::Replay);
        auto store = KeyValueStore::open(context->storage(), QStringLiteral("DATA_STORAGE")).value();
        store.setValue(QStringLiteral("firstTimeUse"), QStringLiteral("true"));
        store.flush();
        context->start(&EditorFactory::create);
        root = std::static_pointer_cast<EditorRoot>(context->root());
        context->clock().advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
        paint();
    }

    void paint()
    {
        QPainter painter(&screen);
        StageView::paint(painter, context->stage(), QTransform());
    }

    void press(const Node& node)
    {
        const QPointF at = node.bounds(nullptr).center();
        context->stage().pointerDown(at);
        context->stage().pointerUp(at);
    }

    // Back on the page, then the panel pressed again: its focus tween starts.
    void refocus(const PanelCanvas& panel, const Strip& strip)
    {
        if (!root->pageMode) {
            press(*strip.buttons->goPageButton);
            context->clock().advance(PanelFocus::durationMs);
        }
        press(panel);
    }
};

// One frame while the panel grows into focus: the tween's step and the whole screen painted.
void focusFrames(benchmark::State& state, std::shared_ptr<Strip> EditorRoot::*strip, int panelIndex)
{
    Editor editor;
    const Strip& focused = *(editor.root.get()->*strip);
    const auto panel = focused.panels()[panelIndex];
    editor.refocus(*panel, focused);
    for (auto _ : state) {
        if (editor.root->ready) {
            state.PauseTiming();
            editor.refocus(*panel, focused);
            state.ResumeTiming();
        }
        editor.context->clock().runFrames(1);
        editor.paint();
    }
}

void BM_FocusTweenFrameHalfPanel(benchmark::State& state)
{
    focusFrames(state, &EditorRoot::stripA, 0);
}
BENCHMARK(BM_FocusTweenFrameHalfPanel)->UseRealTime();

void BM_FocusTweenFrameWidePanel(benchmark::State& state)
{
    focusFrames(state, &EditorRoot::stripB, 0);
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
