#pragma once

#include "export/PageRenderer.h"
#include "platform/Result.h"
#include "store/ComicFolders.h"
#include "store/ComicPage.h"
#include "store/FolderSwap.h"

#include <QDateTime>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ink {

class EditorHooks;
class PageSource;
class Storage;

// The comic store in the app-private folder: the gallery index "galleryArray.txt", held in the
// editor's galleryArray, and one folder per comic. A save never loses a comic: a new comic's folder
// is written whole before the index names it, and a comic saved again is swapped in beside its
// previous version (FolderSwap), and a new comic is named above every comic the list or the folder
// holds, so it never takes an existing folder's place. On entering the editor it settles what a
// crash left and loads the index.
class ComicStore {
public:
    struct Services {
        const Storage& storage;
        std::function<QDateTime()> localTime;
    };
    // The gallery browser's two indexes into galleryArray: the comic it shows and the comic being
    // edited. A save in state 2 rewrites the comic at galleryIndex.
    struct GalleryPlace {
        std::int32_t galleryIndex = 0;
        std::int32_t editIs = 0;
    };

    // Everything given outlives this.
    ComicStore(EditorHooks& hooks, const ComicPage& page, const PageSource& source, Services services);

    // Reads the index into galleryArray. An index that is missing or cannot be read is made again:
    // from galleryArray as it is, or when that is empty, from the whole comics' folders.
    Status initGalleryArray();
    Status saveGalleryArray() const;
    // Saves the page: a new comic in the save button's state 1, which turns it to state 2, or over
    // the comic at galleryIndex in state 2. A failure changes neither the list nor the stored comics.
    Status saveToGallery();
    // The name a new comic gets: above every name in the list and every comic folder there is.
    Result<QString> newName() const;

    GalleryPlace& place() { return m_place; }
    const GalleryPlace& place() const { return m_place; }

private:
    void enterEditor();
    Result<QString> editedName() const;
    Status addComic(const QString& name);
    Status writeIndex(const QStringList& names) const;

    EditorHooks& m_hooks;
    const ComicPage& m_page;
    Services m_services;
    PageRenderer m_renderer;
    FolderSwap m_folders;
    ComicFolders m_comics;
    GalleryPlace m_place;
};

} // namespace ink
