#pragma once

#include "display/HandlerList.h"
#include "display/Subscription.h"
#include "editor/ComicShelf.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ink {

class EditorHooks;
class NativeServices;

// The saved comics as the editor knows them: their names, oldest first (galleryArray, the index
// file's list), the one the gallery browser shows (galleryIndex), the one the page was opened from
// or saved as (editIs), and whether the page is that saved comic or a new one (the save button's
// two states). Opening, saving and removing a comic and stepping through the list happen here
// alone; the browser, the main menu and the save button show the result. On entering the editor it
// settles what a crash left and reads the index.
class ComicLibrary {
public:
    struct GalleryPlace {
        std::int32_t galleryIndex = 0;
        std::int32_t editIs = 0;
    };
    enum class Step { Back, Next };
    // What changed: the list, whether the page is a saved comic, a comic was opened into the page, or
    // the page was saved.
    enum class Change { List, PageSaved, Opened, Saved };
    using Listener = std::function<void(Change)>;

    // What a comic that opened with what fits of it tells the user.
    static const QString openedInPartToast;

    // The shelf and the native services outlive this.
    ComicLibrary(EditorHooks& hooks, ComicShelf& shelf, NativeServices& native);

    const QStringList& galleryArray() const { return m_galleryArray; }
    std::int32_t size() const { return std::int32_t(m_galleryArray.size()); }
    GalleryPlace& place() { return m_place; }
    const GalleryPlace& place() const { return m_place; }
    bool pageIsSaved() const { return m_pageSaved; }

    // Reads the index into galleryArray. An index that is missing or cannot be read is written again:
    // from galleryArray as it is, or when that is empty, from the comics found whole.
    Status initGalleryArray();
    Status saveGalleryArray() const;
    // Saves the page: as a new comic, which the page then is, or over the comic at galleryIndex when
    // the page is a saved comic. A failure changes neither the list nor the stored comics.
    Status saveToGallery();
    // saveToGallery() with the encoding and writing off the UI thread, and a new comic's name chosen
    // there: the page is taken now, and done is told on the UI thread once the list, the indexes and
    // the page's state are as saveToGallery() leaves them, or with the failure, which changes
    // nothing. A failure found before anything is taken is told at once. Nothing else may change the
    // list until done is told.
    void saveToGalleryLater(std::function<void(Status)> done);
    // Gets the next save's drawing of the page ready off the UI thread; the save is the same either way.
    void prepareSave() { m_shelf.prepareWrite(); }
    // The name the next new comic takes.
    Result<QString> newComicName() const;
    // Replaces the page by the comic at the index, which becomes the shown and the edited one. A
    // comic that cannot be read changes nothing; one that holds more than a page opens with what
    // fits, as a new comic, so that no save writes over what it held beyond, and a toast says so.
    Status open(std::int32_t index);
    // Removes the shown comic and shows the one before it; the page becomes a new comic. An entry
    // whose folder is gone leaves the list all the same; a folder that cannot be removed stays listed.
    Status removeShown();
    // Whether the page is a saved comic, which the next save rewrites (the one at galleryIndex), or
    // a new one, which the next save adds to the list.
    void setPageSaved(bool saved);

    // Whether an index into the list can move one comic back or on, and the move itself.
    bool canStep(std::int32_t index, Step step) const;
    bool step(std::int32_t& index, Step step) const;

    Subscription onChange(Listener listener) { return m_listeners.add(std::move(listener)); }

private:
    void enterEditor();
    Result<QString> editedName() const;
    // The name the save writes, and for a new comic the list that names it too.
    struct Planned {
        QString name;
        ComicShelf::Write write;
        std::optional<QStringList> names;
    };
    Result<Planned> planSave() const;
    Result<ComicShelf::LaterWrite> planLaterSave() const;
    // What a save that has written its comic (and for a new comic, the index) changes.
    void saved(const Planned& plan);
    void notify(Change change);

    ComicShelf& m_shelf;
    NativeServices& m_native;
    QStringList m_galleryArray;
    GalleryPlace m_place;
    bool m_pageSaved = false;
    HandlerList<Listener> m_listeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(); // for completions told after this went
};

} // namespace ink
