#pragma once

#include "platform/Result.h"
#include "platform/Storage.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace ink {

// The gallery index "galleryArray.txt": the comics' folder names, oldest first, joined by single
// commas with nothing around them. An entry is a folder name only when it is 1 to 10 decimal
// digits (Storage::isComicFolderName); any other entry is kept as it stands but never made a path.
class GalleryIndex {
public:
    static constexpr const char* fileName = "galleryArray.txt";
    // Far more comics than anyone draws; an index file of that many names is read, a larger one is
    // not, and a save that would make one is refused.
    static constexpr qsizetype maxComics = 100'000;
    static constexpr qint64 maxFileBytes = maxComics * (Storage::maxComicFolderNameLength + 1) - 1;

    static QStringList fromText(const QByteArray& text); // split at every comma, untrimmed
    // The list a file holds, or nothing when the text is no index: over maxFileBytes, not UTF-8, or
    // not empty and without a single entry that is a folder name.
    static std::optional<QStringList> parse(const QByteArray& text);
    static QByteArray toText(const QStringList& names);
    // One more than the largest folder name read as a number, or "0" for the empty list. Fails when
    // that number no longer fits a folder name.
    static Result<QString> nextName(const QStringList& names);
    // Folder names in the order of the numbers they spell.
    static void sortByNumber(QStringList& names);
};

} // namespace ink
