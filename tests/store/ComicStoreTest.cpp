/*
 * Tests a comic's way to disk and back, and the removal of comic folders, over a fake page without
 * an editor. A page is drawn, saved as comic 0, wiped and opened again, so what it then shows was
 * read from storage.
 */
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "store/PageStoreFixture.h"

namespace ink {
namespace {

class ComicStoreTest : public PageStoreFixture {
protected:
    ComicStoreTest() { openEditorSeenHelp(); }
};

TEST_F(ComicStoreTest, ASavedComicComesBackIntoThePageWithItsLayoutsCaptionsAndPictures)
{
    page.setLayout(1, 2);
    panel(1, 1).canvasBitmap->fillAll(0xFF0000FF);
    panel(0).restoreCaptions({ { 10, 20, 0x112233, QStringLiteral("kept") } });
    ASSERT_TRUE(library.saveToGallery().ok());
    EXPECT_EQ(bytes(QStringLiteral("galleryArray.txt")), QByteArray("0"));

    // Undoes the layout and replaces the panels, so that nothing checked below can be left over
    // from before the save.
    page.setLayout(1, 1);
    for (std::size_t strip = 0; strip < 3; ++strip)
        page.renewPanels(strip);
    ASSERT_TRUE(library.open(0).ok());
    // Pictures are decoded in the background; without this the pixels below could be read too
    // early.
    settle();

    EXPECT_EQ(page.comicStrips()[1].layout, 2);
    EXPECT_EQ(panel(1, 1).canvasBitmap->image().pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(panel(1, 0).canvasBitmap->image().pixel(5, 5), 0xFFFFFFFFu);
    ASSERT_EQ(panel(0).captions().size(), 1u);
    EXPECT_TRUE(library.pageIsSaved());
}

// A listed name that is no comic folder never becomes a path, and a folder already gone is no error.
TEST_F(ComicStoreTest, RemovingTouchesOnlyComicFolders)
{
    put(QStringLiteral("5/date.txt"), "kept");
    for (const char* name : { "../outside", "", " 3", "7" })
        EXPECT_TRUE(comicStore.removeComic(QString::fromLatin1(name)).ok()) << name;
    EXPECT_EQ(bytes(QStringLiteral("5/date.txt")), QByteArray("kept"));
    ASSERT_TRUE(comicStore.removeComic(QStringLiteral("5")).ok());
    EXPECT_FALSE(storage.exists(root, QStringLiteral("5")));
}

} // namespace
} // namespace ink
