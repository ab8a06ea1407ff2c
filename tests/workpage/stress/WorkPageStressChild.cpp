// The process that WorkPageKillTest kills: the app's editor, built as the app builds it, on a data
// folder, reaching one page after another as a user's drawing, typing and layout switches would,
// about every 5 ms, until it is killed. Each page is a version of its own (WorkPageVersion.h). It
// saves nothing by hand: what it reached is on disk only through the working page.
// Usage: inkvale_workpage_stress_child DATA_DIR FIRST_VERSION
#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/RuntimeFolder.h"
#include "menu/MainMenu.h"
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/HelpOverlay.h"
#include "shell/Strip.h"
#include "workpage/stress/WorkPageVersion.h"

#include <QGuiApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace ink::stress {

namespace {

// A child that is not killed stops by itself.
constexpr int pagesAtMost = 2000;

void tap(Stage& stage, const Node& node)
{
    const QPointF at = node.bounds(nullptr).center();
    stage.pointerDown(at);
    stage.pointerUp(at);
}

// The version the restored page holds, by its first panel's caption.
QString restored(EditorScreen& screen)
{
    const auto captions = screen.strips()[0]->panels()[0]->captions();
    return captions.empty() ? QStringLiteral("none")
                            : static_cast<const Caption&>(*captions[0]).text().mid(1);
}

void reach(EditorScreen& screen, int version)
{
    for (std::size_t strip = 0; strip < 3; ++strip) {
        screen.setLayout(strip, layoutOf(version, int(strip)));
        for (const auto& panel : screen.strips()[strip]->panels()) {
            panel->canvasBitmap->fillAll(pageColor(version));
            for (const NodePtr& caption : panel->captions())
                panel->removeChild(caption.get());
        }
    }
    screen.strips()[0]->panels()[0]->restoreCaptions({ { 8, 8, 0x000000, pageText(version) } });
}

int run(const QString& dataDir, int firstVersion)
{
    AppOptions options;
    options.dataDir = dataDir;
    options.documentsDir = dataDir + QStringLiteral("-documents");
    AppContext context(options, AppContext::Mode::Replay);
    context.start(&EditorFactory::create);
    context.clock().advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
    auto* editor = dynamic_cast<EditorRoot*>(context.root().get());
    if (!editor || editor->screen() != EditorRoot::Screen::Editor) {
        std::fputs("the editor did not start\n", stderr);
        return 1;
    }
    if (editor->help->isVisible())
        tap(context.stage(), *editor->help->skipButton);
    tap(context.stage(), *editor->mainMenu().controls.newComic2);
    EditorScreen& screen = editor->editorScreen();
    std::printf("restored %s\n", qPrintable(restored(screen)));
    std::fflush(stdout);
    for (int version = firstVersion; version < firstVersion + pagesAtMost; ++version) {
        reach(screen, version);
        context.clock().advance(Clock::frameInterval); // the frame shows it, and the keeper takes it
        std::printf("reached %d\n", version);
        std::fflush(stdout);
        QThread::msleep(5);
    }
    return 0;
}

} // namespace

} // namespace ink::stress

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: inkvale_workpage_stress_child DATA_DIR FIRST_VERSION\n", stderr);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ink::RuntimeFolder::provide();
    QGuiApplication app(argc, argv);
    return ink::stress::run(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]));
}
