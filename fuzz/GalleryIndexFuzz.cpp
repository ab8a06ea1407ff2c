// The gallery index "galleryArray.txt" is read at every start and every refresh of the main menu,
// and a crash, a full disk or another program can leave anything in it. Its entries are kept as
// they stand, but one becomes a folder, and so a path, only when it is 1 to 10 ASCII digits: such
// a path is a folder right inside the app's folder, and the name of the next comic is such a name
// too, above every one listed. Valid text reads back to the same bytes.
#include "FuzzSupport.h"
#include "platform/Storage.h"
#include "store/GalleryIndex.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using ink::GalleryIndex;
using ink::Storage;
using ink::fuzz::expect;

constexpr qint64 largestName = 9999999999; // ten nines

// Written out here rather than taken from Storage, which is what this checks.
bool digitsOnly(const QString& name)
{
    return !name.isEmpty() && name.size() <= 10 && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= '0' && c.unicode() <= '9';
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    static const Storage storage(dir.path(), dir.filePath(QStringLiteral("documents")));
    constexpr Storage::Root root = Storage::Root::AppData;
    const QString rootFolder = storage.rootPath(root) + u'/';

    const QByteArray bytes = ink::fuzz::inputBytes(data, size);
    const QStringList names = GalleryIndex::fromText(bytes);
    // An index is taken as it stands when it is UTF-8 that names at least one folder, or empty;
    // anything else is made again from the folders.
    const std::optional<QStringList> parsed = GalleryIndex::parse(bytes);
    const bool anyFolder = std::any_of(names.begin(), names.end(), digitsOnly);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(QString(utf8(bytes)));
    expect(parsed.has_value() == (!utf8.hasError() && (bytes.isEmpty() || anyFolder)),
        "an index is read when it is UTF-8 naming a folder, or empty");
    if (parsed)
        expect(*parsed == names, "a read index is its entries");
    expect(names.size() == (bytes.isEmpty() ? 0 : bytes.count(',') + 1), "one entry more than commas");
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        expect(GalleryIndex::toText(names) == bytes, "valid text is written back as it was read");

    qint64 largest = -1;
    for (const QString& name : names) {
        const bool folder = Storage::isComicFolderName(name);
        expect(folder == digitsOnly(name), "an entry is a folder name exactly when it is 1 to 10 digits");
        if (!folder)
            continue;
        largest = std::max(largest, name.toLongLong());
        const ink::Result<QString> path = storage.absolutePath(root, name + QStringLiteral("/preview.png"));
        expect(path.ok() && *path == rootFolder + name + QStringLiteral("/preview.png"),
            "a folder name's path lies right inside the app's folder");
    }

    const ink::Result<QString> next = GalleryIndex::nextName(names);
    if (!next) {
        expect(largest == largestName, "only the largest name has no name after it");
        return 0;
    }
    expect(digitsOnly(*next), "the next comic's name is 1 to 10 digits");
    expect(next->toLongLong() > largest, "the next comic's name is above every folder listed");
    return 0;
}
