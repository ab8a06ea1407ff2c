/*
 * Exercises the gallery browser against comics saved through the store: showing and paging
 * previews, deleting, and opening a stored comic on the page, also with damaged or excessive data.
 * Each comic is a numbered folder listed in galleryArray, and several tests alter its files with
 * put() between saving and reading. Pictures are decoded in the background, so a press changes the
 * counter, layout and captions at once while the pixels arrive later. Tests therefore call
 * settle() before judging a decoded picture, or hold it back to look at the moment in between.
 */
#include "captions/ArabicTextBox.h"
#include "gallery/GalleryPanel.h"
#include "gallery/GalleryText.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/PanelCanvas.h"
#include "platform/Amf3Writer.h"
#include "store/StoreFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <utility>
#include <vector>

namespace ink {

namespace {

constexpr QRgb white = 0xFFFFFFFF;

QRgb pixel(const Raster& raster, int x, int y)
{
    // Alpha is forced to opaque, so comparisons with constants such as white rest on the colour
    // channels alone.
    return raster.image().pixel(x, y) | 0xFF000000;
}

} // namespace

// The browser over comics saved with the store; a comic's panels are filled with one colour each.
class GalleryTest : public StoreFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    GalleryPanel& gallery() const { return editor->galleryPanel(); }
    ComicLibrary::GalleryPlace& place() const { return store().place(); }
    QString shown() const { return gallery().nofn->text(); }

    // Delivers the decodings that have ended, as the app's event loop does.
    void settle()
    {
        // The wait comes first: a decoding still running has no result among the posted events
        // yet, and sending them early would miss it.
        pngCodec.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // Saves the page as a new comic, its first panel filled with the colour.
    void saveNew(QRgb colour)
    {
        // After a save the page stands for the comic just saved; marking it unsaved makes the next
        // save add an entry instead of rewriting that one.
        store().setPageSaved(false);
        screen().strips()[0]->panels()[0]->canvasBitmap->fillAll(colour);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(store().saveToGallery().ok());
    }
    void saveComics(int count)
    {
        // Each comic gets its own red: 0xFF100000 for i = 0, 0xFF200000 for i = 1. From the
        // seventeenth on the colours would repeat, as the carry runs into alpha bits that are
        // already set.
        for (int i = 0; i < count; ++i)
            saveNew(0xFF000000 | QRgb(0x100000 * (i + 1)));
    }
    void openGallery()
    {
        press(*screen().showGalleryButton);
        settle();
    }
    bool showsEmpty() const
    {
        // A blank white area has a white corner too, so a second point, about the middle of the
        // picture, must show ink of the Empty drawing.
        return gallery().dateField->text().isEmpty() && shown().isEmpty()
            && pixel(*gallery().bitmap, 0, 0) == white && pixel(*gallery().bitmap, 223, 350) != white;
    }
};

namespace {

// A comic data object flagging the panels listed, each with its captions.
QByteArray comicData(const std::vector<std::pair<QString, Amf3Value::Array>>& panels)
{
    Amf3Value::Object members;
    // Each panel adds two members side by side: its name set to true, and its name with "_texts"
    // holding the captions.
    for (const auto& [panel, captions] : panels) {
        members.emplace_back(panel, Amf3Value::boolean(true));
        members.emplace_back(panel + QStringLiteral("_texts"), Amf3Value::array(captions));
    }
    return Amf3Writer::encode(Amf3Value::object(std::move(members))).value();
}

// Captions lie in one flat array, four values each: 10, 20, 0 and the text. Two captions thus make
// eight entries, not two nested arrays.
Amf3Value::Array captionsOf(std::size_t count, const QString& text)
{
    Amf3Value::Array captions;
    for (std::size_t i = 0; i < count; ++i) {
        // The loop takes each value by copy because elements of an initializer list are const; the
        // copy can then be moved into the array.
        for (Amf3Value value :
            { Amf3Value::number(10), Amf3Value::number(20), Amf3Value::number(0), Amf3Value::string(text) })
            captions.push_back(std::move(value));
    }
    return captions;
}

struct StoredComic {
    const char* name;
    QByteArray data;
    bool fits; // the page takes all of it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const StoredComic& comic, std::ostream* os)
{
    *os << comic.name;
}

} // namespace

class StoredComicOpening : public GalleryTest, public ::testing::WithParamInterface<StoredComic> { };

// A comic holding more than a page takes (more captions or longer ones than a panel keeps, a panel
// its strip's layout has no place for) opens from the browser with what fits, as a new comic, and a
// toast says so: the next save adds a comic and leaves the stored one all it holds. A comic the page
// takes whole opens as that comic, without a word.
TEST_P(StoredComicOpening, OpensWithWhatFitsAsANewComicAndSaysSoOrWholeWithoutAWord)
{
    const StoredComic& comic = GetParam();
    saveNew(0xFF3366CC);
    // Only the data file is replaced; the pictures and the list entry stay as the save wrote them.
    put(QStringLiteral("0/comicsData.dat"), comic.data);
    openGallery();
    tap(*gallery().editComicsButton);
    settle();

    const QStringList toasts = native.calls().filter(QStringLiteral("toast|"));
    EXPECT_EQ(store().pageIsSaved(), comic.fits);
    EXPECT_EQ(saveState(), comic.fits ? ComicPage::EditedComic : ComicPage::NewComic);
    if (comic.fits) {
        EXPECT_TRUE(toasts.isEmpty());
        return;
    }
    EXPECT_EQ(toasts, QStringList({ QStringLiteral("toast|") + ComicLibrary::openedInPartToast }));
    // An upper bound, not an exact count, because the cases that do not fit leave different
    // numbers of captions.
    EXPECT_LE(screen().stripB->panels()[0]->captions().size(), Caption::maxStoredPerPanel);
    ASSERT_TRUE(store().saveToGallery().ok());
    EXPECT_EQ(galleryArray(), QStringList({ "0", "1" }));
    // The stored file must match byte for byte: the save after a partial opening went to comic 1,
    // not over comic 0.
    EXPECT_EQ(bytes(QStringLiteral("0/comicsData.dat")), comic.data);
}

// The first two cases exceed one limit by exactly one, and the last sits exactly on both. In the
// third, panel1 fills the strip in layout One while panel3 is a half of layout Two, so the two
// cannot be placed together. The labels become test names, which GoogleTest restricts to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoredComicOpening,
    ::testing::Values(
        StoredComic { "tooManyCaptions",
            comicData({ { "stripB_panel1", captionsOf(Caption::maxStoredPerPanel + 1, "x") } }), false },
        StoredComic { "tooLongACaption",
            comicData({ { "stripB_panel1", captionsOf(1, QString(Caption::maxStoredLength + 1, u'x')) } }),
            false },
        StoredComic { "aPanelWithoutAPlace",
            comicData({ { "stripB_panel1", captionsOf(1, "x") }, { "stripB_panel3", captionsOf(1, "y") } }),
            false },
        StoredComic { "allOfItFits",
            comicData({ { "stripB_panel1",
                captionsOf(Caption::maxStoredPerPanel, QString(Caption::maxStoredLength, u'x')) } }),
            true }),
    [](const ::testing::TestParamInfo<StoredComic>& info) { return std::string(info.param.name); });

// Every stored picture has its panel's size; a picture of another size is refused from its header,
// however small or large, and leaves its panel white, while the panels beside it open.
TEST_F(GalleryTest, AStoredPictureOfAnotherSizeThanItsPanelIsNotDecoded)
{
    saveNew(0xFF3366CC);
    // Picture files spell "Panel" with a capital, the members of the data object with a small
    // letter. This file belongs to panels()[1] of the first strip.
    const QString file = QStringLiteral("0/stripA_Panel3.png");
    // A valid PNG, so its size is the one reason to refuse it.
    QImage other(64, 64, QImage::Format_RGB32);
    other.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && other.save(&buffer, "PNG"));
    put(file, png);
    // Green on both panels before opening, so that the blue and the white found afterwards can
    // only come from the opening.
    screen().strips()[0]->panels()[1]->canvasBitmap->fillAll(0xFF00FF00);
    screen().strips()[0]->panels()[0]->canvasBitmap->fillAll(0xFF00FF00);

    ASSERT_TRUE(store().open(0).ok());
    settle();
    const auto& panels = screen().strips()[0]->panels();
    EXPECT_EQ(panels[0]->canvasBitmap->pixel(3, 3), 0xFF3366CC);
    // An empty rectangle means that no pixel differs from white: neither the red picture nor the
    // earlier green is left.
    EXPECT_EQ(panels[1]->canvasBitmap->colorBounds(0xFFFFFFFF, 0xFFFFFFFF, ColorMatch::Differs), QRect());
}

TEST_F(GalleryTest, OpensHiddenAtRestAndShowsEmptyWithNoComic)
{
    EXPECT_FALSE(gallery().isVisible());
    // Starts from the saved state, so the NewComic expected below shows that opening an empty
    // gallery resets it.
    store().setPageSaved(true);
    openGallery();
    EXPECT_TRUE(gallery().isVisible());
    EXPECT_TRUE(showsEmpty());
    EXPECT_EQ(saveState(), ComicPage::NewComic);
    for (const NodePtr& button : { gallery().backComics, gallery().nextComics, gallery().editComicsButton }) {
        press(*button);
        EXPECT_TRUE(showsEmpty()) << button->name().toStdString();
    }
    press(*gallery().deleteComicsButton);
    EXPECT_TRUE(showsEmpty());
}

TEST_F(GalleryTest, OpensAtTheNewestAndPagesWithinTheList)
{
    clock.advance(1000);
    saveComics(2);
    openGallery();
    EXPECT_EQ(shown(), "2/2");
    EXPECT_EQ(gallery().dateField->text(), QString::fromUtf8(bytes("1/date.txt")));
    EXPECT_FALSE(gallery().dateField->text().isEmpty());
    // A deep copy, since the browser draws later previews into the same bitmap.
    const QImage second = gallery().bitmap->image().copy();

    press(*gallery().nextComics);
    EXPECT_EQ(shown(), "2/2");
    press(*gallery().backComics);
    // The counter counts from 1 and changes with the press itself; the picture needs the settle()
    // that follows.
    EXPECT_EQ(shown(), "1/2");
    settle();
    EXPECT_NE(gallery().bitmap->image(), second);
    press(*gallery().backComics);
    EXPECT_EQ(shown(), "1/2");
    press(*gallery().nextComics);
    settle();
    EXPECT_EQ(gallery().bitmap->image(), second);
}

TEST_F(GalleryTest, OnlyTheLastPreviewAskedForStays)
{
    saveComics(2);
    openGallery();
    const QImage second = gallery().bitmap->image().copy();
    // Two presses with no settle() between them, so the preview of the first comic may still be
    // decoding when the second is asked for again. Its late result must not replace the newer one.
    press(*gallery().backComics);
    press(*gallery().nextComics);
    settle();
    EXPECT_EQ(gallery().bitmap->image(), second);
}

TEST_F(GalleryTest, ADamagedPreviewShowsEmptyOverAWhiteArea)
{
    saveComics(2);
    openGallery();
    // Damaged while the browser shows comic 1, so the bad file is first met by the step back.
    put("0/preview.png", "not a picture");
    press(*gallery().backComics);
    settle();
    EXPECT_EQ(shown(), "1/2");
    const QImage damaged = gallery().bitmap->image().copy();
    // The reference is made by the browser's own drawing of Empty, compared with the copy taken
    // before it.
    gallery().drawEmpty();
    EXPECT_EQ(damaged, gallery().bitmap->image());
}

struct DeleteCase {
    const char* name;
    int comics;
    // Counts from 0, unlike the counter in "after".
    int shownIndex;
    QString after; // the counter afterwards; empty: Empty is shown
    QStringList names;
    bool folderGone = false; // the shown comic's folder is missing, as after a crash mid-delete
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class GalleryDeleteTest : public GalleryTest, public ::testing::WithParamInterface<DeleteCase> { };

TEST_P(GalleryDeleteTest, DeletesTheShownComicAndShowsTheOneBefore)
{
    const DeleteCase& c = GetParam();
    saveComics(c.comics);
    if (c.folderGone) {
        ASSERT_TRUE(QDir(dataDir.path() + QStringLiteral("/data/%1").arg(c.shownIndex)).removeRecursively());
    }
    openGallery();
    // Moves straight to the comic under test; readPreview() then brings the display in line with
    // the index.
    place().galleryIndex = c.shownIndex;
    gallery().readPreview();
    ASSERT_EQ(saveState(), ComicPage::EditedComic);

    press(*gallery().deleteComicsButton);
    settle();
    EXPECT_EQ(shown(), c.after);
    EXPECT_EQ(galleryArray(), c.names);
    // The list is checked in memory and on disk; with the only comic deleted, the file is empty.
    EXPECT_EQ(bytes("galleryArray.txt"), c.names.join(u',').toUtf8());
    EXPECT_FALSE(entries().contains(QString::number(c.shownIndex)));
    // Holds even if the deleted comic is not the last one saved: ThirdOfFive deletes comic 2 after
    // saving comic 4.
    EXPECT_EQ(saveState(), ComicPage::NewComic);
    if (c.after.isEmpty()) {
        EXPECT_TRUE(showsEmpty());
    }
}

// Deleting index 2 of five shows index 1, hence "2/4"; deleting index 0 has nothing before it and
// stays at the front, "1/4". The remaining folders keep their names and are not renumbered.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryDeleteTest,
    ::testing::Values(DeleteCase { "ThirdOfFive", 5, 2, "2/4", { "0", "1", "3", "4" } },
        DeleteCase { "FirstOfFive", 5, 0, "1/4", { "1", "2", "3", "4" } },
        DeleteCase { "OnlyOne", 1, 0, "", {} },
        DeleteCase { "AnEntryWhoseFolderIsGone", 3, 1, "1/2", { "0", "2" }, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, CloseGoesBackToTheEditedComic)
{
    saveComics(3);
    // Set by hand, so the comic in editing is not the one saved last, which is comic 2.
    place().editIs = 1;
    openGallery();
    press(*gallery().backComics);
    press(*gallery().closeComicsButton);
    EXPECT_FALSE(gallery().isVisible());
    EXPECT_EQ(place().galleryIndex, 1);
}

// The comic: stripB in layout 2 with a picture and a caption in each half, and a caption typed on
// stripA's left panel.
class ReopenTest : public GalleryTest {
protected:
    void saveComic()
    {
        // The layout comes first, because panel2 and panel3 are the halves that layout Two
        // provides.
        screen().stripB->setLayout(Strip::Layout::Two);
        screen().stripB->panel2->canvasBitmap->fillAll(0xFFFF0000);
        screen().stripB->panel3->canvasBitmap->fillAll(0xFF0000FF);
        screen().stripB->panel2->restoreCaptions({ { 10, 20, 0x112233, QStringLiteral("left") } });
        screen().stripB->panel3->restoreCaptions({ { 30, 40, 0x445566, QStringLiteral("right") } });
        screen().stripA->panel2->addCaption(200, QSizeF(200, 200))->setText(QStringLiteral("typed"));
        ASSERT_TRUE(store().saveToGallery().ok());
        // The page changes before the comic comes back.
        screen().stripB->setLayout(Strip::Layout::One);
        screen().stripB->panel1->canvasBitmap->fillAll(0xFF00FF00);
        // A refused opening can now be told from a successful one: the state stays NewComic
        // instead of becoming EditedComic.
        store().setPageSaved(false);
    }
    void edit()
    {
        openGallery();
        // No settle() after this press, so a test can inspect the page before the pictures arrive.
        press(*gallery().editComicsButton);
    }
    // The reference stays valid only while the panel keeps its caption. The count is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value, and a caption of
    // another type makes the cast throw.
    static const ArabicTextBox& onlyCaption(const PanelCanvas& panel)
    {
        const auto captions = panel.captions();
        EXPECT_EQ(captions.size(), 1u);
        return dynamic_cast<const ArabicTextBox&>(*captions.at(0));
    }
};

TEST_F(ReopenTest, BringsBackLayoutsPicturesAndCaptions)
{
    saveComic();
    edit();
    EXPECT_FALSE(gallery().isVisible());
    EXPECT_EQ(saveState(), ComicPage::EditedComic);
    EXPECT_EQ(place().editIs, 0);
    ASSERT_EQ(screen().stripB->layout(), Strip::Layout::Two);
    const ArabicTextBox& left = onlyCaption(*screen().stripB->panel2);
    EXPECT_EQ(left.text(), "left");
    EXPECT_EQ(left.color(), 0x112233);
    EXPECT_EQ(QPointF(left.x(), left.y()), QPointF(10, 20));
    EXPECT_EQ(onlyCaption(*screen().stripB->panel3).text(), "right");
    EXPECT_EQ(onlyCaption(*screen().stripA->panel2).boxWidth(), 400);

    // Layout and captions are back already, but the half stays white until its picture is decoded.
    EXPECT_EQ(pixel(*screen().stripB->panel2->canvasBitmap, 5, 5), white);
    settle();
    EXPECT_EQ(pixel(*screen().stripB->panel2->canvasBitmap, 5, 5), 0xFFFF0000);
    EXPECT_EQ(pixel(*screen().stripB->panel3->canvasBitmap, 5, 5), 0xFF0000FF);
    EXPECT_EQ(pixel(*screen().stripA->panel2->canvasBitmap, 5, 5), white);
}

TEST_F(ReopenTest, ADamagedDataFileLeavesThePageAsItWas)
{
    saveComic();
    for (const QByteArray& data : { QByteArray("\x0a\x0b\x01"), QByteArray() }) {
        put("0/comicsData.dat", data);
        // Held to compare identity: the page must keep the very same panel object, not an equal
        // one built anew.
        const auto before = screen().stripB->panel1;
        edit();
        EXPECT_TRUE(gallery().isVisible());
        EXPECT_EQ(saveState(), ComicPage::NewComic);
        EXPECT_EQ(screen().stripB->panel1, before);
        EXPECT_EQ(pixel(*before->canvasBitmap, 5, 5), 0xFF00FF00);
    }
}

TEST_F(ReopenTest, ADamagedPictureLeavesItsPanelWhite)
{
    saveComic();
    put("0/stripB_Panel2.png", "not a picture");
    edit();
    settle();
    EXPECT_EQ(pixel(*screen().stripB->panel2->canvasBitmap, 5, 5), white);
    EXPECT_EQ(pixel(*screen().stripB->panel3->canvasBitmap, 5, 5), 0xFF0000FF);
    // The caption comes from the data file, so a bad picture costs the panel its pixels only.
    EXPECT_EQ(onlyCaption(*screen().stripB->panel2).text(), "left");
}

TEST_F(ReopenTest, APictureWhosePanelWasDiscardedIsDropped)
{
    saveComic();
    edit();
    // Keeps the panel alive after the layout change drops it, so its pixels can still be read.
    const auto reopened = screen().stripB->panel2;
    // Must come before settle(), while the picture for this panel is still to be delivered.
    screen().stripB->setLayout(Strip::Layout::One);
    settle();
    EXPECT_EQ(pixel(*reopened->canvasBitmap, 5, 5), white);
}

} // namespace ink
