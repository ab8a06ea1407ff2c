#pragma once

#include <QString>
#include <QStringList>

namespace ink {

class Storage;

// The comics the storage folder holds, found from their folders alone, for when the index cannot
// say. A comic is whole when its data decodes and its preview, its date and the picture of every
// panel the data names are there, as every save leaves them.
class ComicFolders {
public:
    explicit ComicFolders(const Storage& storage); // the storage must outlive this

    // The names of the whole comics in the order of their numbers, the oldest comics first, at
    // most GalleryIndex::maxComics of them.
    QStringList wholeComics() const;
    bool isWhole(const QString& name) const;

private:
    const Storage& m_storage;
};

} // namespace ink
