#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QStringList>

namespace ink {

// The gallery index "galleryArray.txt": the comics' folder names, oldest first, joined by single
// commas with nothing around them. An entry is a folder name only when it is 1 to 10 decimal
// digits (Storage::isComicFolderName); any other entry is kept as it stands but never made a path.
class GalleryIndex {
public:
    static constexpr const char* fileName = "galleryArray.txt";

    static QStringList fromText(const QByteArray& text); // split at every comma, untrimmed
    static QByteArray toText(const QStringList& names);
    // One more than the largest folder name read as a number, or "0" for the empty list. Fails when
    // that number no longer fits a folder name.
    static Result<QString> nextName(const QStringList& names);
};

} // namespace ink
