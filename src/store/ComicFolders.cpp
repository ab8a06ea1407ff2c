/*
 * Rebuilds the list of usable comics by looking into the storage folder itself. Entries are
 * filtered by name, sorted by number and then tested one by one with isWhole(), which reads and
 * decodes the data file and checks that the other files exist. A storage folder that cannot be
 * listed gives an empty list.
 */
#include "store/ComicFolders.h"

#include "platform/Amf3Reader.h"
#include "platform/Storage.h"
#include "store/ComicData.h"
#include "store/GalleryIndex.h"

#include <algorithm>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;

} // namespace

ComicFolders::ComicFolders(const Storage& storage)
    : m_storage(storage)
{
}

QStringList ComicFolders::wholeComics() const
{
    const Result<QStringList> entries = m_storage.list(root);
    if (!entries)
        return {};
    QStringList names;
    std::copy_if(entries->begin(), entries->end(), std::back_inserter(names), Storage::isComicFolderName);
    GalleryIndex::sortByNumber(names);
    QStringList whole;
    for (const QString& name : names) {
        // The limit counts whole comics, not folders, so a damaged folder takes no place. Stopping
        // here also spares reading the rest.
        if (whole.size() == GalleryIndex::maxComics)
            break;
        if (isWhole(name))
            whole.append(name);
    }
    return whole;
}

bool ComicFolders::isWhole(const QString& name) const
{
    if (!Storage::isComicFolderName(name))
        return false;
    const QString folder = name + u'/';
    const Result<QByteArray> bytes = m_storage.read(
        root, folder + QLatin1String(ComicData::fileName), Amf3Reader::Limits {}.maxInputBytes);
    const Result<std::vector<ComicData::Panel>> panels
        = bytes ? ComicData::read(*bytes) : Result<std::vector<ComicData::Panel>>(bytes.error());
    // Data that decodes but flags no panel does not count as a comic.
    if (!panels || panels->empty())
        return false;
    // Existence is all that is checked; pictures are not decoded.
    const auto there = [&](const QString& file) { return m_storage.exists(root, folder + file); };
    return there(QStringLiteral("preview.png")) && there(QStringLiteral("date.txt"))
        && std::all_of(panels->begin(), panels->end(),
            [&](const ComicData::Panel& panel) { return there(ComicData::pictureFile(panel)); });
}

} // namespace ink
