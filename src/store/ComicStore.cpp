#include "store/ComicStore.h"

#include "display/MultiStateControl.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "editor/PageClearer.h"
#include "platform/Storage.h"
#include "store/ComicFiles.h"
#include "store/GalleryIndex.h"

#include <algorithm>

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
{
    m_hooks.connectEntry(EditorHooks::EntryStep::InitGalleryArray, [this] { enterEditor(); });
}

Status ComicStore::initGalleryArray()
{
    if (!m_services.storage.exists(root, indexPath))
        return saveGalleryArray();
    const Result<QByteArray> text = m_services.storage.read(root, indexPath);
    if (!text)
        return text.error();
    m_hooks.state().galleryArray = GalleryIndex::fromText(*text);
    return {};
}

Status ComicStore::saveGalleryArray() const
{
    return writeIndex(m_hooks.state().galleryArray);
}

Status ComicStore::saveToGallery()
{
    const bool rewrite = m_page.saveControl().currentState() == ComicPage::EditedComic;
    const Result<QString> name
        = rewrite ? editedName() : GalleryIndex::nextName(m_hooks.state().galleryArray);
    if (!name)
        return name.error();
    const Result<FolderSwap::Files> files = ComicFiles::make(m_page, m_renderer, m_services.localTime());
    if (!files)
        return files.error();
    if (Status installed = m_folders.install(*name, *files); !installed)
        return installed;
    if (!rewrite) {
        if (Status added = addComic(*name); !added)
            return added;
    } else {
        m_place.galleryIndex = m_place.editIs;
    }
    keepAsStored();
    return {};
}

void ComicStore::keepAsStored()
{
    m_stored = PageSignature::of(m_page);
}

void ComicStore::pictureLanded(qint64 was, qint64 now)
{
    if (m_stored)
        m_stored->replacePicture(was, now);
}

bool ComicStore::hasUnsavedChanges() const
{
    if (PageSignature::of(m_page) == m_stored)
        return false;
    const std::vector<ComicPage::StripPanels> strips = m_page.comicStrips();
    return !std::all_of(strips.begin(), strips.end(), &PageClearer::isEmpty);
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
    if (Status written = m_services.storage.write(root, indexPath, GalleryIndex::toText(names)); !written)
        return written;
    return m_folders.syncRoot();
}

} // namespace ink
