#pragma once

#include "display/Clock.h"
#include "display/Stage.h"
#include "editor/ComicLibrary.h"
#include "platform/PngCodec.h"
#include "platform/Storage.h"
#include "store/ComicStore.h"
#include "store/StoreFiles.h"
#include "support/FakeEditorHooks.h"
#include "support/FakeNativeServices.h"
#include "support/FakePage.h"
#include "support/FakePanelHost.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {

// The store and the library over a fake page with the editor's first layouts (two, one, two panels)
// and a fresh data folder: no editor, no screen, no dispatcher.
class PageStoreFixture : public ::testing::Test, protected StoreFiles {
protected:
    PageStoreFixture()
        : StoreFiles(storage)
    {
        page.setLayout(0, 2);
        page.setLayout(2, 2);
    }

    // Enters the editor as far as the store goes: what a crash left is settled and the index read.
    void openEditorSeenHelp() { hooks.runEntry(EditorHooks::EntryStep::InitGalleryArray); }
    ComicLibrary& store() { return library; }
    const QStringList& galleryArray() const { return library.galleryArray(); }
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
    ComicStore comicStore { page, page,
        ComicStore::Services { storage, png, [this] { return clock.currentDateTime(); } } };
    FakeNativeServices native;
    ComicLibrary library { hooks, comicStore, native };
};

} // namespace ink
