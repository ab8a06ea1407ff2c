/*
 * Exercises Storage on a real file system: which relative paths it takes, how it treats symbolic
 * links, what comes back from reads, writes, listings and removals, and which names count as comic
 * folders. The fixture points the two roots at sibling folders in a temporary directory and
 * creates neither, so the first write or makeFolder has to. Failures are read from the returned
 * error code, and separate checks with QFile confirm that nothing outside the roots was touched.
 */
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace ink {
namespace {

using Root = Storage::Root;

class StorageTest : public ::testing::Test {
protected:
    QString data() const { return tmp.filePath("data"); }
    QString documents() const { return tmp.filePath("documents"); }

    // Must come before storage: members are initialised in order of declaration, and data() and
    // documents() read tmp.
    QTemporaryDir tmp;
    Storage storage { data(), documents() };
};

TEST_F(StorageTest, RefusesPathsThatAreNotPlainRelativeOnes)
{
    // Some of these would stay inside the root, such as a/./b or a//b, and are refused all the
    // same. a/.. names the root itself, which would turn removeFolder into a removal of the whole
    // root. The last entry is one character over the limit.
    const QString refused[] = {
        "",
        "/etc/passwd",
        "/a",
        "..",
        "../escape",
        "a/../../escape",
        "a/..",
        ".",
        "./a",
        "a/./b",
        "a//b",
        "a/",
        "a\\..\\b",
        QString("a") + QChar(0) + "b",
        QString(Storage::maxPathLength + 1, 'a'),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        for (Root root : { Root::AppData, Root::Documents }) {
            EXPECT_EQ(storage.write(root, path, "x").error().code, Error::Code::InvalidArgument);
            EXPECT_EQ(storage.read(root, path).error().code, Error::Code::InvalidArgument);
            EXPECT_EQ(storage.makeFolder(root, path).error().code, Error::Code::InvalidArgument);
            EXPECT_EQ(storage.removeFolder(root, path).error().code, Error::Code::InvalidArgument);
            EXPECT_EQ(storage.list(root, path).error().code, Error::Code::InvalidArgument);
            EXPECT_FALSE(storage.absolutePath(root, path).ok());
            EXPECT_FALSE(storage.exists(root, path));
        }
    }
    // Both roots lie directly in tmp, so ../escape and a/../../escape would each end up at this
    // one path.
    EXPECT_FALSE(QFile::exists(tmp.filePath("escape")));
    EXPECT_TRUE(QDir(tmp.path()).exists()); // nothing above the roots was removed
}

TEST_F(StorageTest, AcceptsNamesThatOnlyLookLikeDots)
{
    // A part is refused when it is exactly one or two dots, not for having dots in it; three dots
    // are an ordinary name.
    for (const QString path :
        { "..a", "a..", "a..b/...", "0/stripA_Panel1.png", "DCIM/Camera/20242391.png" }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(Storage::isSafeRelativePath(path));
    }
    ASSERT_TRUE(storage.makeFolder(Root::AppData, "a..b").ok());
    ASSERT_TRUE(storage.write(Root::AppData, "a..b/...", "dots").ok());
    EXPECT_EQ(*storage.read(Root::AppData, "a..b/..."), "dots");
}

TEST_F(StorageTest, RefusesSymbolicLinksThatLeadOutOfTheRoot)
{
    QDir().mkpath(data());
    QDir().mkpath(tmp.filePath("outside"));
    QFile outsideFile(tmp.filePath("outside/secret.txt"));
    ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.write("outside");
    outsideFile.close();
    ASSERT_TRUE(QFile::link(tmp.filePath("outside"), data() + "/out"));
    // Opening this link for writing would create the file it points to, though there is nothing
    // there yet; the check on nowhere below catches that.
    ASSERT_TRUE(QFile::link(tmp.filePath("nowhere"), data() + "/dangling"));
    ASSERT_TRUE(storage.makeFolder(Root::AppData, "inside").ok());
    // A link is not refused as such: this one leads to a folder in the same root, so a write
    // through in/ lands in inside/.
    ASSERT_TRUE(QFile::link(data() + "/inside", data() + "/in"));

    EXPECT_FALSE(storage.read(Root::AppData, "out/secret.txt").ok());
    EXPECT_FALSE(storage.write(Root::AppData, "out/new.txt", "x").ok());
    EXPECT_FALSE(storage.write(Root::AppData, "dangling", "x").ok());
    EXPECT_FALSE(storage.removeFolder(Root::AppData, "out").ok());
    EXPECT_FALSE(storage.exists(Root::AppData, "out/secret.txt"));
    EXPECT_FALSE(QFile::exists(tmp.filePath("outside/new.txt")));
    EXPECT_FALSE(QFile::exists(tmp.filePath("nowhere")));
    EXPECT_TRUE(QFile::exists(tmp.filePath("outside/secret.txt")));

    EXPECT_TRUE(storage.write(Root::AppData, "in/file.txt", "kept inside").ok());
    EXPECT_EQ(*storage.read(Root::AppData, "inside/file.txt"), "kept inside");
}

// Where the root leads is taken the first time it is used; a root made a link to elsewhere later
// leads no path out to where the link points.
TEST_F(StorageTest, ARootTurnedIntoALinkAfterItsFirstUseLeadsNoPathOut)
{
    ASSERT_TRUE(storage.makeFolder(Root::AppData, "comics").ok());
    ASSERT_TRUE(storage.write(Root::AppData, "comics/page.txt", "mine").ok());
    // outside/comics exists, so a write that followed the new link would succeed and leave
    // page.txt there.
    QDir().mkpath(tmp.filePath("outside/comics"));
    ASSERT_TRUE(QFile::rename(data(), tmp.filePath("moved")));
    ASSERT_TRUE(QFile::link(tmp.filePath("outside"), data()));

    EXPECT_FALSE(storage.write(Root::AppData, "comics/page.txt", "redirected").ok());
    EXPECT_FALSE(storage.exists(Root::AppData, "comics"));
    EXPECT_FALSE(QFile::exists(tmp.filePath("outside/comics/page.txt")));
}

TEST_F(StorageTest, FilesAndFoldersRoundTripUnderEachRoot)
{
    for (Root root : { Root::AppData, Root::Documents }) {
        ASSERT_TRUE(storage.write(root, "index.txt", "0,1,5").ok()); // the root is made on demand
        ASSERT_TRUE(storage.makeFolder(root, "7/deep/er").ok());
        ASSERT_TRUE(storage.makeFolder(root, "7/deep/er").ok()); // existing is fine
        // The length is given because the bytes hold a zero, at which the array would otherwise
        // end: 0x89, P, N, G, 0 and x make six.
        ASSERT_TRUE(storage.write(root, "7/preview.png", QByteArray("\x89PNG\0x", 6)).ok());
        ASSERT_TRUE(storage.write(root, "7/preview.png", "replaced").ok());

        EXPECT_EQ(*storage.read(root, "index.txt"), "0,1,5");
        EXPECT_EQ(*storage.read(root, "7/preview.png"), "replaced");
        // Files and folders come in one sorted list, direct children only: deep shows up under 7,
        // not here.
        EXPECT_EQ(*storage.list(root), (QStringList { "7", "index.txt" }));
        EXPECT_EQ(*storage.list(root, "7"), (QStringList { "deep", "preview.png" }));
        EXPECT_TRUE(storage.exists(root, "7/deep"));
        EXPECT_EQ(*storage.absolutePath(root, "7/preview.png"), storage.rootPath(root) + "/7/preview.png");

        EXPECT_EQ(storage.removeFolder(root, "index.txt").error().code, Error::Code::InvalidArgument);
        ASSERT_TRUE(storage.removeFolder(root, "7").ok());
        EXPECT_FALSE(storage.exists(root, "7"));
        EXPECT_TRUE(storage.removeFolder(root, "7").ok()); // already gone: nothing to do
        EXPECT_TRUE(storage.exists(root, "index.txt"));
    }
    EXPECT_TRUE(QFile::exists(data() + "/index.txt"));
    EXPECT_TRUE(QFile::exists(documents() + "/index.txt"));
}

TEST_F(StorageTest, ReadAndWriteFailuresComeBackAsErrors)
{
    ASSERT_TRUE(storage.write(Root::AppData, "ten.bin", "0123456789").ok());
    ASSERT_TRUE(storage.makeFolder(Root::AppData, "folder").ok());

    EXPECT_EQ(storage.read(Root::AppData, "missing").error().code, Error::Code::NotFound);
    EXPECT_EQ(storage.read(Root::AppData, "folder").error().code, Error::Code::NotFound);
    // The limit is inclusive: ten bytes are refused at 9 and read whole at 10.
    EXPECT_EQ(storage.read(Root::AppData, "ten.bin", 9).error().code, Error::Code::TooLarge);
    EXPECT_EQ(*storage.read(Root::AppData, "ten.bin", 10), "0123456789");
    EXPECT_EQ(storage.write(Root::AppData, "no/such/folder.txt", "x").error().code, Error::Code::WriteFailed);
    EXPECT_EQ(storage.write(Root::AppData, "folder", "x").error().code, Error::Code::WriteFailed);
    EXPECT_EQ(storage.list(Root::AppData, "missing").error().code, Error::Code::NotFound);
}

// A write that fails half-way (here: the process may not grow a file past 1 KiB) must leave the
// old file whole and no temporary file behind.
TEST_F(StorageTest, AFailedWriteLeavesTheOldFileIntact)
{
    const QByteArray old(512, 'o');
    ASSERT_TRUE(storage.write(Root::AppData, "comic.dat", old).ok());

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit changes; the hard one stays, so an unprivileged process can raise the
    // soft one back afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write call fail with an error that Storage can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status status = storage.write(Root::AppData, "comic.dat", QByteArray(64 * 1024, 'n'));
    // The limit holds for the whole process, so it is lifted before the checks run, which may
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(status.error().code, Error::Code::WriteFailed);
    EXPECT_EQ(*storage.read(Root::AppData, "comic.dat"), old);
    EXPECT_EQ(*storage.list(Root::AppData), QStringList { "comic.dat" });
}

TEST(StorageNames, ComicFolderNamesAreShortRunsOfDecimalDigits)
{
    struct Case {
        QString text;
        bool accepted;
    };
    // Ten digits pass and eleven do not. The digits of other scripts count as digits to
    // QChar::isDigit, so they are here to hold the rule to 0 to 9.
    const Case cases[] = {
        { "0", true }, { "12", true }, { "4294967295", true }, { "", false }, { "12345678901", false },
        { "-1", false }, { "+1", false }, { "1a", false }, { " 1", false }, { "1.0", false }, { "..", false },
        { "1/2", false }, { QString::fromUtf8("\u0661\u0662"), false }, // Arabic-Indic digits
        { QString::fromUtf8("\uff11"), false }, // a full-width digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(Storage::isComicFolderName(c.text), c.accepted) << c.text.toStdString();
}

} // namespace
} // namespace ink
