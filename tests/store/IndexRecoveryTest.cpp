/*
 * Tests how the gallery list is rebuilt when its index file cannot be used, and how new comic
 * folders get names that collide with nothing. Each row of a table changes the index between
 * closing and reopening the editor; the test then checks the list, saves one more comic and
 * compares the stored files with a snapshot of their bytes. The last test calls the folder swap
 * directly, with no index involved.
 */
#include "platform/FolderSwap.h"
#include "store/GalleryIndex.h"
#include "store/GallerySave.h"
#include "store/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <ostream>
#include <sys/stat.h>

namespace ink {

namespace {

// How the index file was found at start-up.
struct DamagedIndex {
    const char* name;
    std::function<void(const QString& index, const QString& outside)> damage;
    const char* names; // the list afterwards, joined by commas
    bool writable; // whether the index's place takes a file
};

void PrintTo(const DamagedIndex& kind, std::ostream* out)
{
    *out << kind.name;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The rebuilt list is 0,9,10 since 2 has lost its date, and 10 follows 9 because names are ordered
// as numbers, not as text.
const DamagedIndex damagedIndexes[] = {
    { "Missing", [](const QString& index, const QString&) { QFile::remove(index); }, "0,9,10", true },
    { "Garbage", [](const QString& index, const QString&) { writeFile(index, "\x89PNG\r\n\x1a\n\xff"); },
        "0,9,10", true },
    { "CommasOnly", [](const QString& index, const QString&) { writeFile(index, ",,"); }, "0,9,10", true },
    { "NotUtf8", [](const QString& index, const QString&) { writeFile(index, "0,\xc3"); }, "0,9,10", true },
    { "OverTheLimit",
        [](const QString& index, const QString&) {
            // Half the limit plus one repeats of two bytes is over it for odd and even limits
            // alike: a limit of 100 would give 51 repeats, 102 bytes.
            writeFile(index, QByteArray("0,").repeated(GalleryIndex::maxFileBytes / 2 + 1));
        },
        "0,9,10", true },
    { "Fifo",
        [](const QString& index, const QString&) {
            // mkfifo fails on a path that exists, hence the removal. A plain blocking open for
            // reading would hang here, as nothing writes to the pipe.
            QFile::remove(index);
            ASSERT_EQ(::mkfifo(QFile::encodeName(index).constData(), 0600), 0);
        },
        "0,9,10", true },
    { "Folder",
        [](const QString& index, const QString&) {
            // The inner folder keeps this one from being empty, so a plain rmdir cannot clear the
            // way for a file.
            QFile::remove(index);
            ASSERT_TRUE(QDir().mkpath(index + QStringLiteral("/inside")));
        },
        "0,9,10", false },
    { "LinkOutOfTheFolder",
        [](const QString& index, const QString& outside) {
            // The target holds a valid list, so following the link would show up as 0 instead of
            // 0,9,10.
            QFile::remove(index);
            writeFile(outside, "0");
            ASSERT_TRUE(QFile::link(outside, index));
        },
        "0,9,10", false },
    // A readable index is the list, whatever else the folder holds.
    { "ListsOnlyOne", [](const QString& index, const QString&) { writeFile(index, "0"); }, "0", true },
};

} // namespace

class IndexRecoveryTest : public StoreFixture, public ::testing::WithParamInterface<DamagedIndex> {
protected:
    QString path(const QString& entry) const { return storage.rootPath(root) + u'/' + entry; }

    // Comic 0 saved by the app, whole copies of it as 9 and 10, and a 2 that lost its date.
    void storeComics()
    {
        openEditorSeenHelp();
        ASSERT_TRUE(store().saveToGallery().ok());
        closeEditor();
        for (const char* copy : { "9", "10", "2" }) {
            for (const QString& file : entries(QStringLiteral("0")))
                put(QString::fromLatin1(copy) + u'/' + file, bytes(QStringLiteral("0/") + file));
        }
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("2/date.txt"))));
    }
    std::map<QString, QByteArray> comicFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const char* each : { "0", "2", "9", "10" }) {
            const QString folder = QString::fromLatin1(each);
            for (const QString& file : entries(folder))
                files[folder + u'/' + file] = bytes(folder + u'/' + file);
        }
        return files;
    }
};

TEST_P(IndexRecoveryTest, TheListComesBackFromWholeComicsAndANewComicTakesNoFolderItsPlace)
{
    storeComics();
    const auto stored = comicFiles();
    const QString outside = dataDir.path() + QStringLiteral("/outside.txt");
    GetParam().damage(path(QString::fromLatin1(GalleryIndex::fileName)), outside);

    openEditorSeenHelp();
    const QString names = QString::fromLatin1(GetParam().names);
    EXPECT_EQ(galleryArray(), names.split(u','));
    const QFileInfo index(path(QString::fromLatin1(GalleryIndex::fileName)));
    if (GetParam().writable) {
        // isFile follows links, so a link to a file has to be ruled out separately.
        EXPECT_TRUE(index.isFile() && !index.isSymLink());
        EXPECT_EQ(bytes(QString::fromLatin1(GalleryIndex::fileName)), names.toUtf8());
    }

    tap(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();
    // The snapshot covers folders 0, 2, 9 and 10, so even comics the list leaves out must stay
    // untouched, while a new folder 11 does not disturb it.
    EXPECT_EQ(comicFiles(), stored);
    EXPECT_EQ(
        native.calls().contains(QStringLiteral("toast|") + GallerySave::notSavedToast), !GetParam().writable);
    if (GetParam().writable) {
        // The new name follows the highest folder present, not the highest listed: with only 0 in
        // the index, 10 is still there and the list becomes 0,11.
        EXPECT_EQ(galleryArray(), (names + QStringLiteral(",11")).split(u','));
        EXPECT_EQ(entries(QStringLiteral("11")).size(), 8);
    }
    // Only the link row creates this file; one byte means the save did not write through the link.
    if (QFileInfo::exists(outside)) {
        EXPECT_EQ(QFile(outside).size(), 1);
    }
}

using FolderSwapTest = StoreFixture;

TEST_F(FolderSwapTest, ANewComicFolderNeverTakesTheNameOfAFolderOrOfASwapLeftover)
{
    put(QStringLiteral("4/date.txt"), "four");
    put(QStringLiteral("5.old/date.txt"), "five");
    const FolderSwap swap(storage);
    const FolderSwap::Files files { { QStringLiteral("date.txt"), "new" } };
    for (const char* name : { "4", "5" }) {
        EXPECT_FALSE(swap.install(QString::fromLatin1(name), files, FolderSwap::Existing::Refuse).ok());
    }
    EXPECT_EQ(entries(), QStringList({ "4", "5.old" }));
    EXPECT_EQ(bytes(QStringLiteral("4/date.txt")), QByteArray("four"));
    EXPECT_EQ(bytes(QStringLiteral("5.old/date.txt")), QByteArray("five"));
    // 5.old alone reserves the name 5, which is why the install above was refused although no
    // folder 5 exists.
    EXPECT_EQ(swap.namesInUse().value(), QStringList({ "4", "5" }));
    ASSERT_TRUE(swap.install(QStringLiteral("6"), files, FolderSwap::Existing::Refuse).ok());
    EXPECT_EQ(bytes(QStringLiteral("6/date.txt")), QByteArray("new"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, IndexRecoveryTest, ::testing::ValuesIn(damagedIndexes),
    [](const ::testing::TestParamInfo<DamagedIndex>& info) { return std::string(info.param.name); });

} // namespace ink
