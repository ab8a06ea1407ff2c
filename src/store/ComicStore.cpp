#include "store/ComicStore.h"

#include "display/MultiStateControl.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "platform/Storage.h"
#include "store/ComicFiles.h"
#include "store/GalleryIndex.h"

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QString indexPath = QString::fromLatin1(GalleryIndex::fileName);

} // namespace

ComicStore::ComicStore(EditorHooks& hooks, const ComicPage& page, const PageSource& source, Services services)
    : m_hooks(hooks)
    , m_page(page)
    , m_services(std::move(services))
    , m_renderer(source)
    , m_folders(m_services.storage)
    , m_comics(m_services.storage)
{
    m_hooks.connectEntry(EditorHooks::EntryStep::InitGalleryArray, [this] { enterEditor(); });
}

Status ComicStore::initGalleryArray()
{
    QStringList& names = m_hooks.state().galleryArray;
    const Result<QByteArray> text = m_services.storage.read(root, indexPath, GalleryIndex::maxFileBytes);
    if (const std::optional<QStringList> read = text ? GalleryIndex::parse(*text) : std::nullopt) {
        names = *read;
        return {};
    }
    // The list in memory is what the file held when it was last read; before that, the folders know.
    if (names.isEmpty())
        names = m_comics.wholeComics();
    return saveGalleryArray();
}

Status ComicStore::saveGalleryArray() const
{
    return writeIndex(m_hooks.state().galleryArray);
}

Status ComicStore::saveToGallery()
{
    const bool rewrite = m_page.saveControl().currentState() == ComicPage::EditedComic;
    const Result<QString> name = rewrite ? editedName() : newName();
    if (!name)
        return name.error();
    const Result<FolderSwap::Files> files = ComicFiles::make(m_page, m_renderer, m_services.localTime());
    if (!files)
        return files.error();
    const auto existing = rewrite ? FolderSwap::Existing::Replace : FolderSwap::Existing::Refuse;
    if (Status installed = m_folders.install(*name, *files, existing); !installed)
        return installed;
    if (!rewrite)
        return addComic(*name);
    m_place.galleryIndex = m_place.editIs;
    return {};
}

// What a crash left is settled before the index is read; whatever cannot be settled now is tried
// again at the next start and at the next save of that comic. An unreadable index leaves the list
// as it is.
void ComicStore::enterEditor()
{
    static_cast<void>(m_folders.settleAll());
    static_cast<void>(initGalleryArray());
}

Result<QString> ComicStore::editedName() const
{
    const QStringList& names = m_hooks.state().galleryArray;
    const std::int32_t index = m_place.galleryIndex;
    if (index < 0 || index >= names.size() || !Storage::isComicFolderName(names[index]))
        return Error { Error::Code::InvalidArgument,
            QStringLiteral("no comic folder at index %1").arg(index) };
    return names[index];
}

Result<QString> ComicStore::newName() const
{
    const QStringList& listed = m_hooks.state().galleryArray;
    if (listed.size() >= GalleryIndex::maxComics)
        return Error { Error::Code::TooLarge, QStringLiteral("the gallery is full") };
    const Result<QStringList> onDisk = m_folders.namesInUse();
    if (!onDisk)
        return onDisk.error();
    return GalleryIndex::nextName(listed + *onDisk);
}

// The folder is complete by now; the comic is listed once the index file names it too.
Status ComicStore::addComic(const QString& name)
{
    QStringList names = m_hooks.state().galleryArray;
    names.append(name);
    if (Status written = writeIndex(names); !written)
        return written;
    m_hooks.state().galleryArray = names;
    m_place.galleryIndex = m_place.editIs = std::int32_t(names.size() - 1);
    m_page.saveControl().gotoState(ComicPage::EditedComic);
    return {};
}

Status ComicStore::writeIndex(const QStringList& names) const
{
    const QByteArray text = GalleryIndex::toText(names);
    if (text.size() > GalleryIndex::maxFileBytes)
        return Error { Error::Code::TooLarge, QStringLiteral("the index would be too large to read") };
    if (Status written = m_services.storage.write(root, indexPath, text); !written)
        return written;
    return m_folders.syncRoot();
}

} // namespace ink
