#include "store/ComicStore.h"

#include "display/Clock.h"
#include "display/Stage.h"
#include "editor/ComicLibrary.h"
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "platform/PngCodec.h"
#include "platform/Storage.h"
#include "support/FakeEditorHooks.h"
#include "support/FakePage.h"
#include "support/FakePanelHost.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

constexpr Storage::Root root = Storage::Root::AppData;

// The store and the library over a page of plain strips: no editor, no screen, no dispatcher.
class ComicStoreTest : public ::testing::Test {
protected:
    ComicStoreTest() { hooks.runEntry(EditorHooks::EntryStep::InitGalleryArray); }

    PanelCanvas& panel(std::size_t strip, std::size_t index = 0) const
    {
        return *page.comicStrips().at(strip).panels.at(index);
    }
    // Delivers the decodings that have ended, as the app's event loop does.
    void settle()
    {
        png.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    QTemporaryDir dir;
    Storage storage { dir.path() + QStringLiteral("/data"), dir.path() + QStringLiteral("/documents") };
    PngCodec png;
    Clock clock;
    std::shared_ptr<Stage> stage = make<Stage>(clock);
    FakePanelHost host { *stage };
    FakePage page { host };
    FakeEditorHooks hooks;
    ComicStore store { page, page,
        ComicStore::Services { storage, png, [this] { return clock.currentDateTime(); } } };
    ComicLibrary library { hooks, store };
};

TEST_F(ComicStoreTest, ASavedComicComesBackIntoThePageWithItsLayoutsCaptionsAndPictures)
{
    page.setLayout(1, 2);
    panel(1, 1).canvasBitmap->fillAll(0xFF0000FF);
    panel(0).restoreCaptions({ { 10, 20, 0x112233, QStringLiteral("kept") } });
    ASSERT_TRUE(library.saveToGallery().ok());
    EXPECT_EQ(storage.read(root, QStringLiteral("galleryArray.txt")).value(), QByteArray("0"));

    page.setLayout(1, 1);
    for (std::size_t strip = 0; strip < 3; ++strip)
        page.renewPanels(strip);
    ASSERT_TRUE(library.open(0).ok());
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
    ASSERT_TRUE(storage.makeFolder(root, QStringLiteral("5")).ok());
    for (const char* name : { "../outside", "", " 3", "7" })
        EXPECT_TRUE(store.removeComic(QString::fromLatin1(name)).ok()) << name;
    EXPECT_TRUE(storage.exists(root, QStringLiteral("5")));
    ASSERT_TRUE(store.removeComic(QStringLiteral("5")).ok());
    EXPECT_FALSE(storage.exists(root, QStringLiteral("5")));
}

} // namespace
} // namespace ink
