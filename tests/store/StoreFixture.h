#pragma once

#include "display/MultiStateControl.h"
#include "editor/ComicLibrary.h"
#include "shell/EditorFixture.h"
#include "store/StoreFiles.h"

#include <QCoreApplication>
#include <QStringList>

namespace ink {

// The editor's comic store over a fresh data folder, with helpers that read the folder back.
class StoreFixture : public EditorFixture, protected StoreFiles {
protected:
    StoreFixture()
        : StoreFiles(storage)
    {
    }

    ComicLibrary& store() const { return editor->comicLibrary(); }
    EditorScreen& screen() const { return editor->editorScreen(); }
    int saveState() const { return screen().addToGalleryButton->currentState(); }
    const QStringList& galleryArray() const { return store().galleryArray(); }
    // Delivers the saves' writes and the decodings that have ended, as the app's event loop does.
    void settle()
    {
        pngCodec.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
};

} // namespace ink
