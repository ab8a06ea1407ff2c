#pragma once

#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/StageView.h"
#include "display/Stage.h"
#include "platform/KeyValueStore.h"
#include "shell/EditorRoot.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

namespace ink::bench {

// The editor as the app runs it, past the splash and without the help, painted into a screen-sized
// picture as the window paints it.
struct BenchEditor {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::shared_ptr<EditorRoot> root;
    QImage screen = QImage(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32);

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
};

} // namespace ink::bench
