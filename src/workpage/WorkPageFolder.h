#pragma once

#include "platform/Result.h"
#include "workpage/WorkPageRecord.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace ink {

class Storage;

// The working page's own folder in the app-private storage, "workpage", written whole and swapped in
// (FolderSwap), so that a crash at any instant leaves the last whole version: "page.json" and one PNG
// picture a panel. Reading checks every picture against the record's size and hash, so a damaged
// folder is refused as a whole.
class WorkPageFolder {
public:
    static constexpr const char* folderName = "workpage";

    // One version as the UI thread took it: the record without the pictures' hashes, and each panel's
    // picture in the record's order, known by a key that stays the same while the picture does.
    struct Version {
        WorkPageRecord record;
        std::vector<std::pair<qint64, QImage>> pictures;
    };
    // What a write keeps of the pictures it encoded, so that the next write encodes only those that
    // changed. Used by one writer at a time.
    struct Encoded {
        QByteArray png;
        QByteArray sha256;
    };
    using Cache = std::map<qint64, Encoded>;

    struct Read {
        WorkPageRecord record;
        std::vector<QImage> pictures; // in the record's order
    };

    // Safe off the UI thread: it touches only what it is given.
    static Status write(const Storage& storage, const Version& version, Cache& cache);
    // Finishes or undoes a swap a crash cut short, then reads the version in place.
    static Result<Read> read(const Storage& storage);
};

} // namespace ink
