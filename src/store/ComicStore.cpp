#include "store/ComicStore.h"

#include "platform/PngCodec.h"
#include "platform/Storage.h"
#include "store/ComicFiles.h"
#include "store/GalleryIndex.h"

#include <QRegularExpression>
#include <memory>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QString indexPath = QString::fromLatin1(GalleryIndex::fileName);

// An index too large to be read back is never written.
Status writeIndexFile(const Storage& storage, const FolderSwap& folders, const QStringList& names)
{
    const QByteArray text = GalleryIndex::toText(names);
    if (text.size() > GalleryIndex::maxFileBytes)
        return Error { Error::Code::TooLarge, QStringLiteral("the index would be too large to read") };
    if (Status written = storage.write(root, indexPath, text); !written)
        return written;
    return folders.syncRoot();
}

FolderSwap::Existing existingFor(ComicShelf::Write write)
{
    return write == ComicShelf::Write::NewComic ? FolderSwap::Existing::Refuse
                                                : FolderSwap::Existing::Replace;
}

// Above every comic listed or stored, so that a new comic never takes an existing folder's place.
Result<QString> nameBeside(const FolderSwap& folders, const QStringList& names)
{
    if (names.size() >= GalleryIndex::maxComics)
        return Error { Error::Code::TooLarge, QStringLiteral("the gallery is full") };
    const Result<QStringList> stored = folders.namesInUse();
    if (!stored)
        return stored.error();
    return GalleryIndex::nextName(names + *stored);
}

// Safe on any thread: the folders and the index are all it touches.
Result<QString> writeLater(const Storage& storage, const FolderSwap& folders, const ComicFiles::Taken& taken,
    const ComicShelf::LaterWrite& write)
{
    const bool isNew = write.write == ComicShelf::Write::NewComic;
    const Result<QString> name = isNew ? nameBeside(folders, write.listed) : Result<QString>(write.name);
    if (!name)
        return name;
    const Result<FolderSwap::Files> files = ComicFiles::encode(taken);
    if (!files)
        return files.error();
    if (Status installed = folders.install(*name, *files, existingFor(write.write)); !installed)
        return installed.error();
    if (isNew) {
        if (Status listed = writeIndexFile(storage, folders, write.listed + QStringList { *name }); !listed)
            return listed.error();
    }
    return name;
}

} // namespace

ComicStore::ComicStore(ComicPage& page, const PageSource& source, Services services)
    : m_page(page)
    , m_services(std::move(services))
    , m_renderer(source)
    , m_folders(m_services.storage)
    , m_comics(m_services.storage)
    , m_reader(page, ComicReader::Services { m_services.storage, m_services.png })
{
}

// Whatever cannot be settled now is tried again at the next start and at the next save of that comic.
void ComicStore::recover()
{
    static_cast<void>(m_folders.settleAll());
    removeIndexLeftovers();
}

// A write of the index cut short leaves its temporary file, "galleryArray.txt." and six letters or
// digits; the index itself is whole either way.
void ComicStore::removeIndexLeftovers() const
{
    const Result<QStringList> entries = m_services.storage.list(root);
    if (!entries)
        return;
    static const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(indexPath) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    for (const QString& entry : *entries) {
        if (leftover.match(entry).hasMatch())
            static_cast<void>(m_services.storage.removeFile(root, entry));
    }
}

Result<QStringList> ComicStore::readIndex() const
{
    const Result<QByteArray> text = m_services.storage.read(root, indexPath, GalleryIndex::maxFileBytes);
    if (!text)
        return text.error();
    std::optional<QStringList> names = GalleryIndex::parse(*text);
    if (!names)
        return Error { Error::Code::BadData, QStringLiteral("the index holds no list of comics") };
    return *std::move(names);
}

Status ComicStore::writeIndex(const QStringList& names) const
{
    return writeIndexFile(m_services.storage, m_folders, names);
}

QStringList ComicStore::wholeComics() const
{
    return m_comics.wholeComics();
}

Result<QString> ComicStore::newComicName(const QStringList& names) const
{
    return nameBeside(m_folders, names);
}

Status ComicStore::writeComic(const QString& name, Write write)
{
    const Result<FolderSwap::Files> files = ComicFiles::make(m_page, m_renderer, m_services.localTime());
    if (!files)
        return files.error();
    return m_folders.install(name, *files, existingFor(write));
}

// The work holds copies only, and the storage, which outlives the codec's threads. The name it wrote
// is set before its completion is queued, and read once that is delivered.
void ComicStore::writeComicLater(LaterWrite write, Written done)
{
    auto written = std::make_shared<QString>();
    m_services.png.encodeWith(
        [&storage = m_services.storage, folders = m_folders,
            taken = ComicFiles::take(m_page, m_renderer, m_services.localTime()), write = std::move(write),
            written]() -> Status {
            Result<QString> name = writeLater(storage, folders, taken, write);
            if (!name)
                return name.error();
            *written = std::move(name).value();
            return {};
        },
        [done = std::move(done), written](const Status& status) {
            if (status)
                done(*written);
            else
                done(status.error());
        });
}

void ComicStore::prepareWrite()
{
    ComicFiles::preparePreview(m_renderer);
}

Result<ComicShelf::Opened> ComicStore::readComic(const QString& name)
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
