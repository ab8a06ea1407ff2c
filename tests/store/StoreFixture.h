#pragma once

#include "display/MultiStateControl.h"
#include "editor/ComicLibrary.h"
#include "shell/EditorFixture.h"

#include <QByteArray>
#include <QStringList>

namespace ink {

// The editor's comic store over a fresh data folder, with helpers that read the folder back.
class StoreFixture : public EditorFixture {
protected:
    static constexpr Storage::Root root = Storage::Root::AppData;

    ComicLibrary& store() const { return editor->comicLibrary(); }
    EditorScreen& screen() const { return editor->editorScreen(); }
    int saveState() const { return screen().addToGalleryButton->currentState(); }
    const QStringList& galleryArray() const { return store().galleryArray(); }

    // The entries of a folder, or of the storage folder without the first-use flag's file.
    QStringList entries(const QString& folder = {}) const
    {
        const auto names = folder.isEmpty() ? storage.list(root) : storage.list(root, folder);
        QStringList found = names ? *names : QStringList();
        found.removeAll(QStringLiteral("DATA_STORAGE.kv"));
        return found;
    }
    QByteArray bytes(const QString& path) const
    {
        const auto read = storage.read(root, path);
        return read ? *read : QByteArray();
    }
    void put(const QString& path, const QByteArray& content) const
    {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0) {
            ASSERT_TRUE(storage.makeFolder(root, path.left(slash)).ok());
        }
        ASSERT_TRUE(storage.write(root, path, content).ok());
    }
};

} // namespace ink
