#pragma once

#include "Scribble.h"
#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/StageView.h"
#include "display/Graphics.h"
#include "display/RepaintTracker.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "platform/KeyValueStore.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/PanelFocus.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

namespace ink::bench {

// How a frame reaches the screen: the whole stage painted afresh, or only the region that the frame
// changed painted over the previous frame's pixels, as the window does.
enum class Repaint { Whole, Changed };

// The editor as the app runs it, past the splash, without the help and past the main menu, painted into a
// screen-sized picture as the window paints it. The editor's own API that the benchmarks use is all here.
struct BenchEditor {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::shared_ptr<EditorRoot> root;
    QImage screen = QImage(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32);
    RepaintTracker tracker;
    double repaintedPixels = 0; // the area of every changed region repainted so far

    BenchEditor()
    {
        AppOptions options;
        options.dataDir = dir.filePath(QStringLiteral("data"));
        options.documentsDir = dir.filePath(QStringLiteral("documents"));
        options.seed = 1;
        context = std::make_unique<AppContext>(options, AppContext::Mode::Replay);
        auto store = KeyValueStore::open(context->storage(), QStringLiteral("DATA_STORAGE")).value();
        store.setValue(QStringLiteral("firstTimeUse"), QStringLiteral("true"));
        // Without the stored answer the help would cover the editor and every figure would be wrong.
        if (const Status flushed = store.flush(); !flushed)
            qFatal("the bench cannot write its data folder: %s", qPrintable(flushed.error().message));
        context->start(&EditorFactory::create);
        root = std::static_pointer_cast<EditorRoot>(context->root());
        context->clock().advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
        press(*root->mainMenu().controls.newComic2); // past the main menu, to the page
        paint();
    }

    Stage& stage() { return context->stage(); }

    void paint()
    {
        QPainter painter(&screen);
        StageView::paint(painter, stage(), QTransform());
    }

    // The tracker's first look takes in everything, as the window's first paint does.
    void repaint(Repaint mode)
    {
        if (mode == Repaint::Whole) {
            paint();
            return;
        }
        const QRegion region = tracker.collect(stage(), QTransform(), screen.rect());
        for (const QRect& part : region)
            repaintedPixels += double(part.width()) * part.height();
        if (region.isEmpty())
            return;
        QPainter painter(&screen);
        StageView::paint(painter, stage(), QTransform(), region);
    }

    // One frame: the clock's frame handlers, then the screen.
    void frame(Repaint mode)
    {
        context->clock().runFrames(1);
        repaint(mode);
    }

    void press(const Node& node)
    {
        const QPointF at = node.bounds(nullptr).center();
        stage().pointerDown(at);
        stage().pointerUp(at);
    }

    // The half panel (first of strip A) or the wide panel (first of strip B, turned when focused).
    enum class Panel { Half, Wide };
    Strip& strip(Panel panel) const
    {
        return panel == Panel::Half ? *root->editorScreen().stripA : *root->editorScreen().stripB;
    }
    PanelCanvas& canvas(Panel panel) const { return *strip(panel).panels().front(); }

    // Back on the page, then the panel pressed: its focus tween starts.
    void startFocus(Panel panel)
    {
        if (!root->state().pageMode) {
            press(*strip(panel).buttons->goPageButton);
            context->clock().advance(PanelFocus::durationMs);
        }
        press(canvas(panel));
    }
    bool focusTweenRunning() const { return !root->state().ready; }

    // A scribble stretched over the whole picture of each of the page's five panels.
    void drawPage()
    {
        for (Strip* strip : root->editorScreen().strips()) {
            for (const auto& panel : strip->panels())
                scribbleOver(*panel->canvasBitmap);
        }
    }

    // The scribble, made for a 620 x 370 panel, stretched over the whole raster.
    static void scribbleOver(Raster& raster)
    {
        auto stroke = make<Graphics>();
        stroke->lineStyle(8, 0x2B2D42);
        const QList<QPointF> samples = scribble(1500);
        const double sx = raster.width() / 620.0;
        const double sy = raster.height() / 370.0;
        stroke->moveTo(samples.front().x() * sx, samples.front().y() * sy);
        for (const QPointF& p : samples)
            stroke->lineTo(p.x() * sx, p.y() * sy);
        raster.draw(*stroke, QTransform(), Smoothing::On);
    }

    // Two stored captions on every panel of the page: ten on five panels.
    void addCaptions()
    {
        const QString text = QString::fromUtf8("حكاية الرسام الصغير");
        for (Strip* strip : root->editorScreen().strips()) {
            for (const auto& panel : strip->panels())
                panel->restoreCaptions({ { 60, 40, 0x2B2D42, text }, { 120, 160, 0xED1C24, text } });
        }
    }

    // Focuses the panel and starts a caption on it from its strip's caption field.
    void startCaption(Panel panel)
    {
        startFocus(panel);
        context->clock().advance(PanelFocus::durationMs);
        press(*strip(panel).buttons->textFiled);
    }

    // Focuses the panel and chooses the tool from its strip's tool list.
    void focusWithTool(Panel panel, ToolId id)
    {
        const QString tool = toolName(id);
        startFocus(panel);
        context->clock().advance(PanelFocus::durationMs);
        ToolList& list = *strip(panel).buttons->buttonsList;
        press(*list.button(list.currentLabel()));
        press(*list.button(tool));
        context->clock().runFrames(2);
    }
};

} // namespace ink::bench
