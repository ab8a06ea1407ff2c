/*
 * Stores the working page as one folder and loads it again. write encodes the pictures its cache
 * lacks, fills hashes and sizes into a copy of the record, and hands everything to FolderSwap at
 * once. read settles the folder first, then takes each picture only if it matches the record. Both
 * walk strips and panels in the same order, which ties a picture to its panel.
 */
#include "workpage/WorkPageFolder.h"

#include "platform/FolderSwap.h"
#include "platform/PngReader.h"
#include "platform/PngWriter.h"
#include "platform/Storage.h"

#include <QCryptographicHash>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;

QString folder()
{
    return QString::fromLatin1(WorkPageFolder::folderName);
}

Error damaged(const QString& why)
{
    return { Error::Code::BadData, QStringLiteral("working page: %1").arg(why) };
}

} // namespace

Status WorkPageFolder::write(const Storage& storage, const Version& version, Cache& cache)
{
    // Gathers just the entries this version uses; replacing the cache with it drops pictures no
    // longer on the page.
    Cache kept;
    FolderSwap::Files files;
    WorkPageRecord record = version.record;
    std::size_t next = 0;
    for (WorkPageRecord::Strip& strip : record.strips) {
        for (WorkPageRecord::Panel& panel : strip.panels) {
            // next runs on across strips: after a first strip of 3 panels, the second starts at
            // pictures[3].
            const auto& [key, image] = version.pictures.at(next++);
            auto found = cache.find(key);
            if (found == cache.end()) {
                Result<QByteArray> png = PngWriter::encode(image);
                if (!png)
                    return png.error();
                // Hashed before the move below empties png.
                const QByteArray hash = QCryptographicHash::hash(*png, QCryptographicHash::Sha256);
                found = cache.emplace(key, Encoded { std::move(png).value(), hash }).first;
            }
            kept.insert(*found);
            panel.sha256 = found->second.sha256;
            panel.size = image.size();
            files.emplace_back(panel.picture, found->second.png);
        }
    }
    // Set before the install, so even a failed install spares the next write the encoding.
    cache = std::move(kept);
    // Must follow the loop, which sets the hashes these bytes hold.
    files.emplace_back(QString::fromLatin1(WorkPageRecord::fileName), record.toBytes());
    return FolderSwap(storage).install(folder(), files, FolderSwap::Existing::Replace);
}

Result<WorkPageFolder::Read> WorkPageFolder::read(const Storage& storage)
{
    if (Status settled = FolderSwap(storage).settle(folder()); !settled)
        return settled.error();
    const Result<QByteArray> bytes
        = storage.read(root, folder() + u'/' + QString::fromLatin1(WorkPageRecord::fileName));
    if (!bytes)
        return bytes.error();
    Result<WorkPageRecord> record = WorkPageRecord::parse(*bytes);
    if (!record)
        return record.error();
    Read read { std::move(record).value(), {} };
    for (const WorkPageRecord::Strip& strip : read.record.strips) {
        for (const WorkPageRecord::Panel& panel : strip.panels) {
            const Result<QByteArray> png = storage.read(root, folder() + u'/' + panel.picture);
            if (!png)
                return png.error();
            // Compares the stored bytes, so a changed file is refused before it reaches the
            // decoder.
            if (QCryptographicHash::hash(*png, QCryptographicHash::Sha256) != panel.sha256)
                return damaged(QStringLiteral("%1 is not the picture recorded").arg(panel.picture));
            Result<QImage> image = PngReader::decode(*png);
            if (!image || image->size() != panel.size)
                return damaged(QStringLiteral("%1 does not decode to its size").arg(panel.picture));
            read.pictures.push_back(std::move(image).value());
        }
    }
    return read;
}

} // namespace ink
