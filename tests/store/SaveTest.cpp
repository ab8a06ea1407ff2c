/*
 * Saves comics through the editor's store into a fresh data folder, then reads the written files
 * back and checks names, contents, index and save state. Some tests call saveToGallery() and look
 * at once; those that press the button must first advance the clock by the save delay and then
 * settle(), since that save ends off the UI thread. The preview tests reuse the same page and
 * helpers for three ways of reaching a save, and compare the stored picture with one painted
 * independently.
 */
#include "display/Renderer.h"
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "platform/Amf3Reader.h"
#include "shell/PanelFocus.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "store/FullDisk.h"
#include "store/GallerySave.h"
#include "store/StoreFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <map>
#include <set>
#include <sys/stat.h>

namespace ink {

namespace {

// Sorted by name, because it is compared as a list with the folder's entries. stripB has a single
// panel, numbered 1; stripA and stripC have two each, numbered 2 and 3.
const QStringList startFiles { "comicsData.dat", "date.txt", "preview.png", "stripA_Panel2.png",
    "stripA_Panel3.png", "stripB_Panel1.png", "stripC_Panel2.png", "stripC_Panel3.png" };

// Bytes that do not decode, such as the empty array bytes() gives for an unreadable file, become a
// null image.
QImage png(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "PNG");
}

// Tells whether a file was replaced: one swapped in by a rename has another inode even when its
// bytes are the same. Gives 0 when stat fails.
ino_t inode(const QString& path)
{
    // The struct keyword is needed, as the function stat hides the type of the same name.
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class SaveTest : public StoreFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    // A red block on stripB's panel and two captions on stripA's left panel, one never typed into.
    void drawPage() const
    {
        screen().stripB->panels()[0]->canvasBitmap->fill(QRect(10, 20, 30, 40), 0xFFFF0000);
        // The values are chosen to show losses: a fraction, a negative coordinate and an empty
        // text must all come back from the data file.
        screen().stripA->panels()[0]->restoreCaptions(
            { { 12, 34, 0xFF0000, QStringLiteral("abc") }, { 56.5, -7, 0x00FF00, QString() } });
    }
    // A snapshot of file names and bytes, so that == compares two folders, or one folder before
    // and after a save, completely.
    std::map<QString, QByteArray> folder(const QString& name) const
    {
        std::map<QString, QByteArray> files;
        for (const QString& file : entries(name))
            files[file] = bytes(name + u'/' + file);
        return files;
    }
    QString indexPath() const { return storage.rootPath(root) + QStringLiteral("/galleryArray.txt"); }
};

TEST_F(SaveTest, TheFirstSaveWritesFolderZeroWithThePreviewThePanelsTheDataAndTheDate)
{
    EXPECT_EQ(bytes("galleryArray.txt"), QByteArray()); // made empty at start
    drawPage();
    ASSERT_TRUE(store().saveToGallery().ok());

    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    EXPECT_EQ(bytes("galleryArray.txt"), QByteArray("0"));
    EXPECT_EQ(galleryArray(), QStringList({ "0" }));
    EXPECT_EQ(saveState(), 2);
    // Both are positions in the index, not folder names; here position 0 happens to hold the
    // folder "0".
    EXPECT_EQ(store().place().galleryIndex, 0);
    EXPECT_EQ(store().place().editIs, 0);
    ASSERT_EQ(entries("0"), startFiles);

    const QImage preview = png(bytes("0/preview.png"));
    EXPECT_EQ(preview.size(), QSize(446, 699));
    EXPECT_FALSE(preview.hasAlphaChannel());
    for (const Strip* strip : screen().strips()) {
        for (std::size_t i = 0; i < strip->panels().size(); ++i) {
            // A strip with layout One names its panel 1; otherwise index 0 gives 2 and index 1
            // gives 3, as in "stripC_Panel3.png".
            const QString file = QStringLiteral("0/%1_Panel%2.png")
                                     .arg(strip->name())
                                     .arg(strip->layout() == Strip::Layout::One ? 1 : int(i) + 2);
            const QImage& raster = strip->panels()[i]->canvasBitmap->image();
            // Images of different formats never compare equal, so the decoded picture is first
            // brought to the raster's format.
            EXPECT_EQ(png(bytes(file)).convertToFormat(raster.format()), raster) << file.toStdString();
        }
    }
    // The panel's red block, shown at 40 % in the preview: panel pixel (25, 40) is panel unit
    // (12.5, 20) from stripB's panel at the root's (x, y).
    const Node& panelB = *screen().stripB->panels()[0];
    const QPointF inRoot = panelB.localToGlobal(QPointF(12.5, 20));
    EXPECT_EQ(preview.pixel(int(0.8 * inRoot.x() - 36), int(0.8 * inRoot.y() + 4)), 0xFFFF0000);

    // The time is fixed but the zone offset is matched as a pattern, so the test passes in
    // whatever time zone it runs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Thu Jan 1 12:00:01 GMT[+-][0-9]{4} 2026$"))
                    .match(QString::fromUtf8(bytes("0/date.txt")))
                    .hasMatch());
}

TEST_F(SaveTest, TheDataObjectHoldsAFlagAndTheCaptionsOfEachPanelThePageHas)
{
    drawPage();
    ASSERT_TRUE(store().saveToGallery().ok());
    const Result<Amf3Value> data = Amf3Reader::decode(bytes("0/comicsData.dat"));
    ASSERT_TRUE(data.ok());
    ASSERT_NE(data->asObject(), nullptr);

    std::set<QString> keys;
    for (const auto& [key, value] : *data->asObject())
        keys.insert(key);
    // The keys spell "panel" in lower case, while the picture files spell it "Panel".
    const std::set<QString> panels { "stripA_panel2", "stripA_panel3", "stripB_panel1", "stripC_panel2",
        "stripC_panel3" };
    std::set<QString> expected;
    for (const QString& panel : panels) {
        expected.insert(panel);
        expected.insert(panel + QStringLiteral("_texts"));
        EXPECT_EQ(*data->member(panel), Amf3Value::boolean(true));
    }
    EXPECT_EQ(keys, expected);

    // The captions lie flat in one array, four values each: x, y, colour, text. Two captions
    // therefore make eight elements, and their order matters.
    const Amf3Value captions = Amf3Value::array({ Amf3Value::number(12), Amf3Value::number(34),
        Amf3Value::number(0xFF0000), Amf3Value::string("abc"), Amf3Value::number(56.5), Amf3Value::number(-7),
        Amf3Value::number(0x00FF00), Amf3Value::string("") });
    EXPECT_EQ(*data->member(u"stripA_panel2_texts"), captions);
    // A panel without captions still has its key, holding an empty array.
    for (const char* empty : { "stripA_panel3_texts", "stripB_panel1_texts", "stripC_panel2_texts" })
        EXPECT_EQ(*data->member(QString::fromLatin1(empty)), Amf3Value::array({})) << empty;
}

TEST_F(SaveTest, SavingAgainRewritesTheSameFolderWithTheNewLayoutAndLeavesTheIndexAlone)
{
    ASSERT_TRUE(store().saveToGallery().ok());
    const ino_t indexFile = inode(indexPath());
    screen().stripA->setLayout(Strip::Layout::One);
    ASSERT_TRUE(store().saveToGallery().ok());

    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    // The same inode shows that the index was not even replaced by an identical copy.
    EXPECT_EQ(inode(indexPath()), indexFile);
    EXPECT_EQ(bytes("galleryArray.txt"), QByteArray("0"));
    EXPECT_EQ(store().place().galleryIndex, 0);
    EXPECT_EQ(saveState(), 2);
    // One panel instead of two: both old pictures must be gone from the folder, not left beside
    // the new one. The sort puts the appended name where the listing has it.
    QStringList files = startFiles;
    files.removeAll("stripA_Panel2.png");
    files.removeAll("stripA_Panel3.png");
    files.append("stripA_Panel1.png");
    files.sort();
    EXPECT_EQ(entries("0"), files);
    const Result<Amf3Value> data = Amf3Reader::decode(bytes("0/comicsData.dat"));
    ASSERT_TRUE(data.ok());
    EXPECT_NE(data->member(u"stripA_panel1"), nullptr);
    EXPECT_EQ(data->member(u"stripA_panel2"), nullptr);
}

TEST_F(SaveTest, ANewComicAfterNineAndTenIsElevenAndEntriesThatAreNoFolderNamesStayButAreNeverPaths)
{
    closeEditor();
    // Written while the editor is closed, so that opening it reads these five entries. Positions 0
    // and 2 are folder names; 1 is a path, 3 has too many digits and 4 starts with a space.
    put("galleryArray.txt", "9,../outside,10,12345678901, 3");
    put("10/date.txt", "kept");
    openEditorSeenHelp();
    ASSERT_EQ(galleryArray().size(), 5);

    // With the page marked as saved, a save rewrites the comic at the current place, so each bad
    // entry would be used as a folder name if the store did not refuse it.
    store().setPageSaved(true);
    for (const int notAFolder : { 1, 3, 4 }) {
        store().place().galleryIndex = store().place().editIs = notAFolder;
        EXPECT_FALSE(store().saveToGallery().ok()) << notAFolder;
    }
    EXPECT_EQ(entries(), QStringList({ "10", "galleryArray.txt" }));
    EXPECT_FALSE(QFileInfo::exists(storage.rootPath(root) + QStringLiteral("/../outside")));

    // Marked as unsaved, the page becomes a new comic. Names are compared as numbers: 10 is above
    // 9, although "9" sorts after "10" as text, and the long entry does not count, so the next is
    // 11.
    store().setPageSaved(false);
    ASSERT_TRUE(store().saveToGallery().ok());
    // The old entries stay exactly as they were, the space included, and the new name goes to the
    // end, at position 5.
    EXPECT_EQ(bytes("galleryArray.txt"), QByteArray("9,../outside,10,12345678901, 3,11"));
    EXPECT_EQ(entries(), QStringList({ "10", "11", "galleryArray.txt" }));
    EXPECT_EQ(bytes("10/date.txt"), QByteArray("kept"));
    EXPECT_EQ(store().place().editIs, 5);
}

// The button's save encodes, names and writes the comic off the UI thread: the same files, byte for
// byte, as a save at once, under a name above a folder no index lists.
TEST_F(SaveTest, TheButtonsSaveWritesWhatASaveAtOnceWritesUnderANameAboveEveryFolder)
{
    drawPage();
    editor->gallerySave().setSaved([] {});
    // A folder the index does not list still takes up its number, so the button's comic becomes 13
    // rather than 0 or 12.
    put("12/date.txt", "cut short");
    tap(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();
    EXPECT_EQ(bytes("galleryArray.txt"), QByteArray("13"));
    EXPECT_EQ(galleryArray(), QStringList({ "13" }));
    EXPECT_EQ(saveState(), ComicPage::EditedComic);

    // Makes the second save a new comic, 14, from the unchanged page, which leaves two folders to
    // compare.
    store().setPageSaved(false);
    ASSERT_TRUE(store().saveToGallery().ok());
    EXPECT_EQ(entries(), QStringList({ "12", "13", "14", "galleryArray.txt" }));
    // The comparison includes date.txt, which is written to the second, so the clock must not be
    // moved on between the two saves.
    EXPECT_EQ(folder("13"), folder("14"));
}

// How the save's drawing of the page was got ready: at the press, when the page came to rest after a
// panel was drawn on while focused, or not at all for the page as it is now, for a save at once.
enum class Readied { AtThePress, AfterDrawingInFocus, NotForThisPage };

// GoogleTest finds this by the argument's namespace and uses it to show the parameter in its
// messages.
void PrintTo(Readied readied, std::ostream* os)
{
    // Indexed by the enumerator's value, so the names must keep the enum's order.
    constexpr const char* names[] = { "AtThePress", "AfterDrawingInFocus", "NotForThisPage" };
    *os << names[int(readied)];
}

class SavePreviewTest : public SaveTest, public ::testing::WithParamInterface<Readied> {
protected:
    void pressSave()
    {
        editor->gallerySave().setSaved([] {});
        tap(*screen().addToGalleryButton);
        clock.advance(GallerySave::saveDelayMs);
        settle();
    }
    // Each tap starts a move that lasts durationMs, so the clock passes it before the next step.
    // The block is drawn while the panel is focused, and the last frame runs with the page back at
    // rest.
    void drawFocused()
    {
        PanelCanvas& panel = *screen().stripC->panels()[1];
        tap(panel);
        clock.advance(PanelFocus::durationMs);
        panel.canvasBitmap->fill(QRect(40, 50, 200, 120), 0xFF3060C0);
        tap(*screen().stripC->buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
        clock.runFrames(1);
    }
    // The page drawn as the preview shows it, by the screen's paint, which has no caches at the preview's
    // place: none of what the saves keep or get ready for their pictures goes into it.
    QImage drawnAfresh() const
    {
        // The preview shows the page without its controls, so they are hidden for this paint and
        // shown again afterwards.
        const std::vector<NodePtr> controls = screen().pageControls();
        for (const NodePtr& control : controls)
            control->setVisible(false);
        QImage page(446, 699, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the ground must be filled before painting.
        page.fill(Qt::white);
        {
            // The inner block ends the painter before the image is returned.
            QPainter painter(&page);
            // The translation applies first, then the scale: x becomes 0.8 * (x - 45) = 0.8x - 36
            // and y becomes 0.8 * (y + 5) = 0.8y + 4. The root's point (100, 200) lands on (44,
            // 164).
            Renderer::render(painter, *editor,
                QTransform::fromTranslate(-45, 5) * QTransform::fromScale(0.8, 0.8), Smoothing::On);
        }
        for (const NodePtr& control : controls)
            control->setVisible(true);
        return page;
    }
};

// The preview is the page, pixel for pixel, however its drawing was got ready.
TEST_P(SavePreviewTest, ThePreviewIsThePageDrawnAfresh)
{
    drawPage();
    switch (GetParam()) {
    case Readied::AtThePress:
        pressSave();
        break;
    case Readied::AfterDrawingInFocus:
        drawFocused();
        // The press has to come with the page at rest, or this case would not test the drawing it
        // is named for.
        ASSERT_TRUE(editor->state().pageMode && editor->state().ready);
        pressSave();
        break;
    case Readied::NotForThisPage:
        ASSERT_TRUE(store().saveToGallery().ok());
        break;
    }
    ASSERT_EQ(galleryArray(), QStringList({ "0" }));
    EXPECT_EQ(png(bytes("0/preview.png")), drawnAfresh());
}

INSTANTIATE_TEST_SUITE_P(Readied, SavePreviewTest,
    ::testing::Values(Readied::AtThePress, Readied::AfterDrawingInFocus, Readied::NotForThisPage));

TEST_F(SaveTest, AFailedWriteKeepsTheStoredComicAndTheIndexAndSaysSo)
{
    drawPage();
    ASSERT_TRUE(store().saveToGallery().ok());
    const auto stored = folder("0");
    // Changes the page after the good save, so that any file a failing save let through would
    // differ from the snapshot.
    screen().stripB->panels()[0]->canvasBitmap->fillAll(0xFF0000FF);

    // State 2 tries to rewrite the stored comic, state 1 to add a new one; neither may leave a
    // further folder or change the state.
    for (const int state : { 2, 1 }) {
        SCOPED_TRACE(state);
        store().setPageSaved(state == ComicPage::EditedComic);
        Status saved;
        {
            // The disk is full only within this block, so the checks below read the folder under
            // normal conditions.
            FullDisk full;
            saved = store().saveToGallery();
        }
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saveState(), state);
        EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
        EXPECT_EQ(folder("0"), stored);
        EXPECT_EQ(bytes("galleryArray.txt"), QByteArray("0"));
        EXPECT_EQ(galleryArray(), QStringList({ "0" }));
    }
}

} // namespace ink
