#include "editor/ComicLibrary.h"
#include "editor/PageClearer.h"
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "panel/tools/SelectionTool.h"
#include "shell/EditorFixture.h"
#include "shell/Strip.h"
#include "workpage/WorkPageFolder.h"
#include "workpage/WorkPageKeeper.h"

#include <QFile>
#include <QGuiApplication>

namespace ink {
namespace {

// What a user sees of the page and of the comic it is: each strip's layout, each panel's picture and
// captions, and which saved comic a save rewrites.
struct PageState {
    struct Shown {
        double x, y;
        std::int32_t color;
        QString text;
        double boxWidth;
        std::optional<QSizeF> dragBase;
        bool operator==(const Shown&) const = default;
    };
    std::vector<int> layouts;
    std::vector<QImage> pictures;
    std::vector<std::vector<Shown>> captions;
    int saveButton = 0;
    std::int32_t editIs = 0;
    bool operator==(const PageState&) const = default;
};

class WorkPageTest : public EditorFixture {
protected:
    void SetUp() override
    {
        storeFirstTimeUse(QStringLiteral("true"));
        openEditor();
        leaveMainMenu();
    }

    EditorScreen& screen() const { return editor->editorScreen(); }
    PanelCanvas& panel(std::size_t strip, std::size_t index = 0) const
    {
        return *screen().strips()[strip]->panels()[index];
    }
    void frame() { clock.advance(Clock::frameInterval); }
    // The app ends, its working page written, and starts again on the same folder, past the menu.
    void restart()
    {
        closeEditor(WorkPage::Keep);
        openEditor();
        leaveMainMenu();
    }
    QString workPageFile(const QString& name) const
    {
        return storage.rootPath(Storage::Root::AppData) + QStringLiteral("/workpage/") + name;
    }

    PageState state() const
    {
        PageState state;
        for (Strip* strip : screen().strips()) {
            state.layouts.push_back(int(strip->layout()));
            for (const auto& each : strip->panels()) {
                state.pictures.push_back(each->canvasBitmap->image().copy());
                std::vector<PageState::Shown> shown;
                for (const NodePtr& node : each->captions()) {
                    const auto& c = static_cast<const Caption&>(*node);
                    shown.push_back({ c.x(), c.y(), c.color(), c.text(), c.boxWidth(), c.dragBase() });
                }
                state.captions.push_back(shown);
            }
        }
        state.saveButton = screen().addToGalleryButton->currentState();
        state.editIs = editor->comicLibrary().place().editIs;
        return state;
    }

    // A page worth keeping: strip B in two panels, each panel drawn on, a typed caption and a stored
    // one, saved as a comic and drawn on again after the save.
    void drawAPage()
    {
        screen().setLayout(1, 2);
        for (std::size_t s = 0; s < 3; ++s) {
            for (const auto& each : screen().strips()[s]->panels())
                each->canvasBitmap->fill(QRect(10 * int(s), 20, 60, 40), 0xFF102030u + 0x111111u * uint(s));
        }
        const auto typed = panel(1, 1).addCaption(200, QSizeF(242, 262));
        typed->setColor(0x3C4DB7);
        typed->setText(QString::fromUtf16(u"\u0627\u0644 \u0628"));
        typed->setPosition(33.25, 12.5);
        panel(2).restoreCaptions({ { 120.5, 40, 0xED1C24, QStringLiteral("ink") } });
        ASSERT_TRUE(editor->comicLibrary().saveToGallery().ok());
        panel(0).canvasBitmap->fill(QRect(200, 100, 30, 30), 0xFF00AA00u);
    }
};

TEST_F(WorkPageTest, TheNextStartShowsThePageExactlyAndAnUpdateRewritesTheSameComic)
{
    drawAPage();
    frame();
    const PageState before = state();
    ASSERT_EQ(before.saveButton, 2);
    restart();
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(editor->history().clipboard().empty()) << "the undo history starts afresh";
    EXPECT_TRUE(editor->comicLibrary().pageIsSaved());
    ASSERT_TRUE(editor->comicLibrary().saveToGallery().ok());
    EXPECT_EQ(editor->comicLibrary().galleryArray(), QStringList { "0" }) << "the update rewrote comic 0";
}

// The app's end writes what changed since the last frame; a change is on disk without a press.
TEST_F(WorkPageTest, AChangeIsWrittenAtTheNextFrameAndTheLastOneAtTheEnd)
{
    panel(0).canvasBitmap->fill(QRect(0, 0, 50, 50), 0xFF224466u);
    frame();
    ASSERT_TRUE(editor->workPage().waitForIdle(QDeadlineTimer(10000)));
    EXPECT_TRUE(QFile::exists(workPageFile(QStringLiteral("page.json"))));
    screen().setLayout(2, 2); // no frame before the end
    const PageState last = state();
    restart();
    EXPECT_TRUE(state() == last);
}

// A phone may end a suspended app without a word: going to the background writes the last change at
// once, frame or no frame.
TEST_F(WorkPageTest, GoingToTheBackgroundWritesTheLastChangeAtOnce)
{
    const int other = 3 - int(screen().strips()[0]->layout());
    screen().setLayout(0, other);
    emit qApp->applicationStateChanged(Qt::ApplicationSuspended);
    const Result<WorkPageFolder::Read> kept = WorkPageFolder::read(storage);
    ASSERT_TRUE(kept.ok()) << kept.error().message.toStdString();
    EXPECT_EQ(kept->record.strips[0].layout, other);
}

// A lifted block is kept where it is shown, so a kill while it floats loses nothing.
TEST_F(WorkPageTest, ABlockLiftedAndMovedIsKeptWhereItIsShown)
{
    PanelCanvas& wide = panel(0);
    tap(wide);
    clock.advance(PanelFocus::durationMs);
    wide.canvasBitmap->fill(QRect(40, 40, 80, 80), 0xFFAA0000u);
    stage->keyDown(Qt::Key_S, Qt::NoModifier);
    for (const auto& [from, to] :
        { std::pair { QPointF(20, 20), QPointF(60, 60) }, { QPointF(40, 40), QPointF(140, 40) } }) {
        stage->pointerDown(wide.localToGlobal(from));
        stage->pointerMove(wide.localToGlobal(to));
        stage->pointerUp(wide.localToGlobal(to));
    }
    ASSERT_NE(wide.tool<SelectionTool>(ToolId::Selection).selectionContent(), nullptr);
    frame();
    restart();
    EXPECT_EQ(panel(0).canvasBitmap->pixel(280, 80), 0xFFAA0000u);
    EXPECT_EQ(panel(0).canvasBitmap->pixel(80, 80), 0xFFFFFFFFu);
}

// A damaged version is never loaded: the app starts on a fresh page; a version cut short beside a
// whole one leaves the whole one.
TEST_F(WorkPageTest, ADamagedWorkingPageIsNeverLoaded)
{
    drawAPage();
    frame();
    closeEditor(WorkPage::Keep);
    QFile picture(workPageFile(QStringLiteral("A1.png")));
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    QByteArray bytes = picture.readAll();
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
    picture.seek(0);
    picture.write(bytes);
    picture.close();
    openEditor();
    leaveMainMenu();
    EXPECT_TRUE(editor->pageClearer().isPageEmpty());
    EXPECT_TRUE(panel(2).captions().empty());
    EXPECT_FALSE(editor->comicLibrary().pageIsSaved());
}

TEST_F(WorkPageTest, AVersionCutShortBesideAWholeOneLeavesTheWholeOne)
{
    drawAPage();
    frame();
    const PageState whole = state();
    closeEditor(WorkPage::Keep);
    const QString half = storage.rootPath(Storage::Root::AppData) + QStringLiteral("/workpage.new");
    ASSERT_TRUE(QDir().mkpath(half));
    QFile cut(half + QStringLiteral("/page.json"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write("{\"version\":1,\"str");
    cut.close();
    openEditor();
    leaveMainMenu();
    EXPECT_TRUE(state() == whole);
    EXPECT_FALSE(QDir(half).exists());
}

} // namespace
} // namespace ink
