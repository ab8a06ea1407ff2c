/*
 * Saves a picture in steps, the first error ending the save: encode, make the folder, pick a free
 * name, write.
 */
#include "export/PhotoFolder.h"

#include "export/PhotoName.h"
#include "platform/PngWriter.h"
#include "platform/Storage.h"

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::Documents;

} // namespace

PhotoFolder::PhotoFolder(const Storage& storage)
    : m_storage(storage)
{
}

Result<QString> PhotoFolder::save(const QImage& picture, const QDateTime& local) const
{
    // Encoding comes first so that a picture that cannot be encoded leads to neither a new folder
    // nor a file.
    const Result<QByteArray> png = PngWriter::encode(picture);
    if (!png)
        return png.error();
    if (const Status made = m_storage.makeFolder(root, QString::fromLatin1(folder)); !made)
        return made.error();
    const QString path = freePath(PhotoName::forTime(local));
    if (const Status written = m_storage.write(root, path, *png); !written)
        return written.error();
    return m_storage.absolutePath(root, path);
}

QString PhotoFolder::freePath(const QString& name) const
{
    const QString base = QString::fromLatin1(folder) + u'/';
    // Copy 1 is the plain name, and each try is built from that name again: with a.png and a-2.png
    // taken, the result is a-3.png.
    int copy = 1;
    while (m_storage.exists(root, base + PhotoName::copy(name, copy)))
        ++copy;
    return base + PhotoName::copy(name, copy);
}

} // namespace ink
