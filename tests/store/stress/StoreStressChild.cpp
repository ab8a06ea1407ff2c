// The process that StoreKillTest kills: the app's editor, built as the app builds it, on a data
// folder, saving new comics and saving existing ones again one save after another, until it is
// killed. Each save runs as the save button runs it: the busy sign, the delay on the app's clock,
// then the page taken and the comic encoded and written off the UI thread. Each save is a version of
// its own (StressVersion.h).
// Usage: inkvale_store_stress_child DATA_DIR SEED FIRST_VERSION
#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/RuntimeFolder.h"
#include "editor/ComicLibrary.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/HelpOverlay.h"
#include "store/GallerySave.h"
#include "store/stress/StressVersion.h"

#include <QDir>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ink::stress {

namespace {

// A child that is not killed stops by itself.
constexpr int savesAtMost = 200;
// Generous, for sanitizer builds on a loaded machine.
constexpr std::chrono::seconds savePatience { 60 };

class StressSaver {
public:
    StressSaver(AppContext& context, EditorRoot& editor)
        : m_context(context)
        , m_editor(editor)
        , m_random(context.random())
    {
    }

    // False when the save failed.
    bool save(int version)
    {
        const QStringList& names = m_editor.comicLibrary().galleryArray();
        const bool rewrite = !names.isEmpty() && m_random.next() < 0.5;
        QString name;
        if (rewrite) {
            const auto index = std::int32_t(m_random.next() * double(names.size()));
            m_editor.comicLibrary().place() = { index, index };
            name = names[index];
        } else {
            name = m_editor.comicLibrary().newComicName().value();
        }
        m_editor.comicLibrary().setPageSaved(rewrite);
        EditorScreen& screen = m_editor.editorScreen();
        paint(screen, version);

        std::printf("start %s %d\n", qPrintable(name), version);
        std::fflush(stdout);
        bool saved = false;
        m_editor.gallerySave().start([&saved] { saved = true; });
        m_context.clock().advance(GallerySave::saveDelayMs);
        if (!m_context.settle(savePatience, AppContext::Requests::GoOn) || !saved)
            return false;
        std::printf("saved %s %d\n", qPrintable(name), version);
        std::fflush(stdout);
        return true;
    }

private:
    // Fresh panels in a random layout per strip, so that folders differ in their files too; each
    // panel in the version's colour with a few blocks of others on its right half, its first
    // caption naming the version in its top left corner.
    void paint(EditorScreen& screen, int version)
    {
        for (std::size_t strip = 0; strip < 3; ++strip) {
            screen.setLayout(strip, m_random.next() < 0.5 ? 1 : 2);
            screen.renewPanels(strip);
            for (const std::shared_ptr<PanelCanvas>& panel : screen.strips()[strip]->panels())
                paintPanel(*panel, version);
        }
    }

    void paintPanel(PanelCanvas& panel, int version)
    {
        Raster& raster = *panel.canvasBitmap;
        raster.fillAll(versionColor(version));
        const int half = raster.width() / 2;
        for (int block = int(m_random.next() * 4); block > 0; --block) {
            const QRect area(half + int(m_random.next() * half), int(m_random.next() * raster.height()),
                1 + int(m_random.next() * half), 1 + int(m_random.next() * raster.height()));
            raster.fill(area, qRgb(int(m_random.next() * 200), int(m_random.next() * 200), 0));
        }
        std::vector<Caption::Stored> captions { { 8, 8, 0x000000, versionText(version) } };
        if (m_random.next() < 0.5)
            captions.push_back({ double(half) / 2, 40, 0x3355AA, QStringLiteral("سلام %1").arg(version) });
        panel.restoreCaptions(captions);
    }

    AppContext& m_context;
    EditorRoot& m_editor;
    RandomSource& m_random;
};

// Past the help on a first start and the main menu, as a user reaches the page: the preview is
// drawn from the editor with whatever shows over the page.
void goToThePage(Stage& stage, EditorRoot& editor)
{
    const auto tap = [&stage](const Node& node) {
        const QPointF at = node.bounds(nullptr).center();
        stage.pointerDown(at);
        stage.pointerUp(at);
    };
    if (editor.help->isVisible())
        tap(*editor.help->skipButton);
    tap(*editor.mainMenu().controls.newComic2);
}

int run(const QString& dataDir, quint64 seed, int firstVersion)
{
    AppOptions options;
    options.dataDir = dataDir;
    options.documentsDir = dataDir + QStringLiteral("-documents");
    options.seed = seed;
    AppContext context(options, AppContext::Mode::Replay);
    context.start(&EditorFactory::create);
    context.clock().advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
    auto* editor = dynamic_cast<EditorRoot*>(context.root().get());
    if (!editor || editor->screen() != EditorRoot::Screen::Editor) {
        std::fputs("the editor did not start\n", stderr);
        return 1;
    }
    goToThePage(context.stage(), *editor);
    StressSaver saver(context, *editor);
    for (int version = firstVersion; version < firstVersion + savesAtMost; ++version) {
        if (!saver.save(version)) {
            std::fprintf(stderr, "save of version %d failed\n", version);
            return 3;
        }
    }
    return 0;
}

} // namespace

} // namespace ink::stress

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: inkvale_store_stress_child DATA_DIR SEED FIRST_VERSION\n", stderr);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ink::RuntimeFolder::provide();
    QGuiApplication app(argc, argv);
    return ink::stress::run(
        QString::fromLocal8Bit(argv[1]), std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]));
}
