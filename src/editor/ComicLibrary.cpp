#include "editor/ComicLibrary.h"

#include "editor/ComicShelf.h"
#include "editor/EditorHooks.h"
#include "platform/NativeServices.h"
#include "platform/Storage.h"

#include <algorithm>

namespace ink {

// Opening never writes, and a save of the page makes a new comic: the stored one keeps all it holds.
const QString ComicLibrary::openedInPartToast = QStringLiteral(
    "Part of this comic was too large to open. It opened as a new comic; the saved comic keeps all of it.");

ComicLibrary::ComicLibrary(EditorHooks& hooks, ComicShelf& shelf, NativeServices& native)
    : m_shelf(shelf)
    , m_native(native)
{
    hooks.connectEntry(EditorHooks::EntryStep::InitGalleryArray, [this] { enterEditor(); });
}

// What a crash left is settled before the index is read.
void ComicLibrary::enterEditor()
{
    m_shelf.recover();
    static_cast<void>(initGalleryArray());
}

Status ComicLibrary::initGalleryArray()
{
    if (Result<QStringList> names = m_shelf.readIndex()) {
        m_galleryArray = std::move(names).value();
        notify(Change::List);
        return {};
    }
    // The list in memory is what the file held when it was last read; before that, the folders know.
    if (m_galleryArray.isEmpty()) {
        m_galleryArray = m_shelf.wholeComics();
        notify(Change::List);
    }
    return saveGalleryArray();
}

Status ComicLibrary::saveGalleryArray() const
{
    return m_shelf.writeIndex(m_galleryArray);
}

// The comic's folder is complete before the index file names it; it is listed once the file does.
Status ComicLibrary::saveToGallery()
{
    const Result<Planned> plan = planSave();
    if (!plan)
        return plan.error();
    if (Status written = m_shelf.writeComic(plan->name, plan->write); !written)
        return written;
    if (plan->names) {
        if (Status listed = m_shelf.writeIndex(*plan->names); !listed)
            return listed;
    }
    saved(*plan);
    return {};
}

void ComicLibrary::saveToGalleryLater(std::function<void(Status)> done)
{
    Result<ComicShelf::LaterWrite> write = planLaterSave();
    if (!write) {
        done(write.error());
        return;
    }
    const ComicShelf::Write kind = write->write;
    QStringList listed = write->listed;
    m_shelf.writeComicLater(std::move(write).value(),
        [this, alive = std::weak_ptr(m_alive), kind, listed = std::move(listed), done = std::move(done)](
            const Result<QString>& written) {
            if (!alive.lock())
                return;
            if (!written) {
                done(written.error());
                return;
            }
            const bool isNew = kind == ComicShelf::Write::NewComic;
            saved(
                { *written, kind, isNew ? std::optional(listed + QStringList { *written }) : std::nullopt });
            done({});
        });
}

Result<ComicShelf::LaterWrite> ComicLibrary::planLaterSave() const
{
    if (!m_pageSaved)
        return ComicShelf::LaterWrite { ComicShelf::Write::NewComic, {}, m_galleryArray };
    Result<QString> name = editedName();
    if (!name)
        return name.error();
    return ComicShelf::LaterWrite { ComicShelf::Write::SameComic, std::move(name).value(), {} };
}

Result<ComicLibrary::Planned> ComicLibrary::planSave() const
{
    if (m_pageSaved) {
        Result<QString> name = editedName();
        if (!name)
            return name.error();
        return Planned { std::move(name).value(), ComicShelf::Write::SameComic, std::nullopt };
    }
    Result<QString> name = newComicName();
    if (!name)
        return name.error();
    return Planned { *name, ComicShelf::Write::NewComic, m_galleryArray + QStringList { *name } };
}

void ComicLibrary::saved(const Planned& plan)
{
    if (plan.names) {
        m_galleryArray = *plan.names;
        m_place.galleryIndex = m_place.editIs = size() - 1;
        notify(Change::List);
        setPageSaved(true);
    } else {
        m_place.galleryIndex = m_place.editIs;
    }
    notify(Change::Saved);
}

Result<QString> ComicLibrary::newComicName() const
{
    return m_shelf.newComicName(m_galleryArray);
}

Result<QString> ComicLibrary::editedName() const
{
    const std::int32_t index = m_place.galleryIndex;
    if (index < 0 || index >= size() || !Storage::isComicFolderName(m_galleryArray[index]))
        return Error { Error::Code::InvalidArgument,
            QStringLiteral("no comic folder at index %1").arg(index) };
    return m_galleryArray[index];
}

Status ComicLibrary::open(std::int32_t index)
{
    if (index < 0 || index >= size())
        return Error { Error::Code::InvalidArgument, QStringLiteral("no comic at index %1").arg(index) };
    const Result<ComicShelf::Opened> read = m_shelf.readComic(m_galleryArray[index]);
    if (!read)
        return read.error();
    m_place.galleryIndex = m_place.editIs = index;
    notify(Change::Opened);
    // A page that took only what fits of a larger comic is not that comic: saving it makes a new
    // one, and the stored comic keeps all it holds.
    setPageSaved(*read == ComicShelf::Opened::Whole);
    if (*read == ComicShelf::Opened::Cut)
        m_native.showToast(openedInPartToast);
    return {};
}

Status ComicLibrary::removeShown()
{
    const std::int32_t index = m_place.galleryIndex;
    setPageSaved(false);
    if (index < 0 || index >= size())
        return Error { Error::Code::InvalidArgument, QStringLiteral("no comic at index %1").arg(index) };
    if (Status removed = m_shelf.removeComic(m_galleryArray[index]); !removed)
        return removed;
    m_galleryArray.removeAt(index);
    // The list in memory stays right for this run whatever the write does; an index file left naming
    // the folder shows it as Empty at the next start.
    static_cast<void>(saveGalleryArray());
    m_place.galleryIndex = std::max(index - 1, 0);
    notify(Change::List);
    return {};
}

bool ComicLibrary::canStep(std::int32_t index, Step step) const
{
    return step == Step::Back ? size() > 0 && index > 0 : index < size() - 1;
}

bool ComicLibrary::step(std::int32_t& index, Step step) const
{
    if (!canStep(index, step))
        return false;
    index += step == Step::Back ? -1 : 1;
    return true;
}

// Told every time, so that whatever shows the state is set even when it was changed behind it.
void ComicLibrary::setPageSaved(bool saved)
{
    m_pageSaved = saved;
    notify(Change::PageSaved);
}

void ComicLibrary::notify(Change change)
{
    m_listeners.run(change);
}

} // namespace ink
