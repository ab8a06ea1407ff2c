#include "store/ComicStore.h"

#include "platform/Storage.h"
#include "store/ComicFiles.h"
#include "store/GalleryIndex.h"

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QString indexPath = QString::fromLatin1(GalleryIndex::fileName);

} // namespace

ComicStore::ComicStore(ComicPage& page, const PageSource& source, Services services)
    : m_page(page)
    , m_services(std::move(services))
    , m_renderer(source)
    , m_folders(m_services.storage)
    , m_reader(page, ComicReader::Services { m_services.storage, m_services.png })
{
}

// Whatever cannot be settled now is tried again at the next start and at the next save of that comic.
void ComicStore::recover()
{
    static_cast<void>(m_folders.settleAll());
}

bool ComicStore::hasIndex() const
{
    return m_services.storage.exists(root, indexPath);
}

Result<QStringList> ComicStore::readIndex() const
{
    const Result<QByteArray> text = m_services.storage.read(root, indexPath);
    if (!text)
        return text.error();
    return GalleryIndex::fromText(*text);
}

Status ComicStore::writeIndex(const QStringList& names) const
{
    if (Status written = m_services.storage.write(root, indexPath, GalleryIndex::toText(names)); !written)
        return written;
    return m_folders.syncRoot();
}

Result<QString> ComicStore::newComicName(const QStringList& names) const
{
    return GalleryIndex::nextName(names);
}

Status ComicStore::writeComic(const QString& name)
{
    const Result<FolderSwap::Files> files = ComicFiles::make(m_page, m_renderer, m_services.localTime());
    if (!files)
        return files.error();
    return m_folders.install(name, *files);
}

Status ComicStore::readComic(const QString& name)
{
    return m_reader.read(name);
}

// An entry without its folder (a delete cut short between the folder and the index file, or a name
// that is no folder) goes from the list all the same, or it could never be deleted.
Status ComicStore::removeComic(const QString& name)
{
    if (!Storage::isComicFolderName(name) || !m_services.storage.exists(root, name))
        return {};
    return m_services.storage.removeFolder(root, name);
}

} // namespace ink
