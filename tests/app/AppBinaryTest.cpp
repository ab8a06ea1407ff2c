/*
 * Starts the built app as a child process and judges it from outside, by its exit code, its
 * standard error, the files it leaves and, in one test, its peak memory. The fixture gives each
 * test a temporary folder and an environment of its own, which a test may change before it starts
 * the app. Scripts go in through a file (replay) or standard input (replayFromPipe), both by way
 * of start; runMeasured spawns the process itself, to get at its memory use. The tests expect 0
 * for a script that ran, 2 for a bad script line and 1 when the app could not begin.
 */
#include "support/HostileServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace ink {
namespace {

// The built app runs a replay as a user would run it from a shell. It lies beside the test binary.
class AppBinaryTest : public ::testing::Test {
protected:
    struct Run {
        int exitCode;
        QString standardError;
    };

    // Starts from the test's own environment, so the rest of the user's settings still reach the
    // app; only what would change the platform or the warnings is taken out.
    static QProcessEnvironment cleanEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the app picks offscreen on its own
        // As on CI or in a container, where no login session made a runtime folder.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return environment;
    }

    // A fatal failure here keeps the test body from running, so a missing binary is reported once
    // with its cause and not as a row of wrong exit codes.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::exists(app)) << "build the inkvale target: " << app.toStdString();
    }

    // The file is closed before the start, so the app finds the whole script in it. The extra
    // arguments come after the fixed seed, which lets a test give --seed a second time with
    // another value.
    Run replay(const QByteArray& script, const QStringList& extra = {})
    {
        const QString path = dir.filePath("script.replay");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        return start(
            QStringList { QStringLiteral("--replay"), path, QStringLiteral("--seed"), QStringLiteral("7") }
            + extra);
    }

    // The script comes down a pipe on standard input, as from `printf ... | inkvale --replay /dev/stdin`.
    Run replayFromPipe(const QByteArray& script)
    {
        return start({ QStringLiteral("--replay"), QStringLiteral("/dev/stdin") }, script);
    }

    // Relative names in a script, such as out.png, land in the temporary folder because it is the
    // working directory.
    Run start(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(app, arguments);
        process.write(input);
        // Gives the app the end of its input; a script read from /dev/stdin would otherwise never
        // end and the wait below would run into its 30 seconds.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
    }

    // The app's exit code and the most memory it held resident at once, in MiB.
    struct Measured {
        int exitCode;
        double peakMiB;
    };
    // Uses wait4 because it returns the resource use of this one child along with its status. The
    // child keeps the test's working directory, unlike in start, so paths in the arguments should
    // be absolute. There is no time limit: the call blocks until the app ends.
    Measured runMeasured(const QStringList& arguments) const
    {
        std::vector<QByteArray> words { QFile::encodeName(app) };
        for (const QString& argument : arguments)
            words.push_back(argument.toLocal8Bit());
        std::vector<QByteArray> settings;
        for (const QString& entry : environment.toStringList())
            settings.push_back(entry.toLocal8Bit());
        // The pointers lead into the byte arrays and do not own them, so words and settings must
        // stay alive and unchanged until the spawn. The list ends with a null pointer, by which
        // the new process finds its end.
        const auto pointers = [](std::vector<QByteArray>& texts) {
            std::vector<char*> out;
            for (QByteArray& text : texts)
                out.push_back(text.data());
            out.push_back(nullptr);
            return out;
        };
        std::vector<char*> argv = pointers(words);
        std::vector<char*> envp = pointers(settings);
        pid_t pid = -1;
        // posix_spawn returns an error number and does not search PATH, so argv[0] has to be the
        // full path.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return { -1, 0 };
        int status = 0;
        rusage usage {};
        // A signal to the test process can interrupt the wait; trying again keeps the status from
        // being read before the child has ended.
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
        // Death by a signal becomes -1, which no test takes for success. Linux gives ru_maxrss in
        // KiB, so 153600 becomes 150 MiB.
        return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, double(usage.ru_maxrss) / 1024 };
    }

    QTemporaryDir dir;
    // Each test has a fixture object of its own, so what one test inserts or removes does not
    // reach the next.
    QProcessEnvironment environment = cleanEnvironment();
    QString app = QCoreApplication::applicationDirPath() + QStringLiteral("/inkvale");
};

TEST_F(AppBinaryTest, ScriptThatRunsExitsZeroAndWritesItsFiles)
{
    const Run run = replay("# a session\nwait 100\nshot out.png\ndump out.json\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QString()); // not even Qt's warnings
    // A missing or broken picture loads as a null image of size 0 x 0, so this also proves that
    // the file was written and can be read.
    EXPECT_EQ(QImage(dir.filePath("out.png")).size(), QSize(640, 1136));
    EXPECT_TRUE(QFile::exists(dir.filePath("out.json")));
}

TEST_F(AppBinaryTest, BadLineExitsTwoNamingTheLine)
{
    const Run run = replay("frames 2\n\nmove 1 two\nshot never.png\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("line 3: bad number \"two\"")))
        << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("never.png")));
}

TEST_F(AppBinaryTest, ScriptFromAPipeRunsAsFromAFile)
{
    const Run ran = replayFromPipe("wait 100\nshot piped.png\n");
    EXPECT_EQ(ran.exitCode, 0) << ran.standardError.toStdString();
    EXPECT_EQ(QImage(dir.filePath("piped.png")).size(), QSize(640, 1136));

    const Run stopped = replayFromPipe("frames 1\nwait forever\nshot never.png\n");
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_TRUE(stopped.standardError.contains(QStringLiteral("line 2: bad number \"forever\"")))
        << stopped.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("never.png")));
}

// Without folders of its own a replay runs in fresh temporary ones and removes them: the user's
// profile is never written, so the next real start still shows the welcome help.
TEST_F(AppBinaryTest, AReplayWithoutFoldersLeavesTheProfileAndTheTemporaryFolderAsTheyWere)
{
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(profile) && QDir().mkpath(temporary));
    // Every place the app might take for the user's files leads to the one empty folder, so a
    // single listing shows a stray write to any of them.
    for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR" })
        environment.insert(QString::fromLatin1(name), profile);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    const Run run
        = replayFromPipe("wait 15000\ntap newComic1\nwait 500\ntap addToGalleryButton\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Hidden entries are listed too, as settings often go into dot folders.
    EXPECT_EQ(QDir(profile).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    const QStringList left
        = QDir(temporary).entryList({ QStringLiteral("inkvale-replay-*") }, QDir::AllEntries);
    EXPECT_EQ(left, QStringList());
}

// One data folder, one app: a second start on it says so and writes nothing; a lock left by a run
// that was killed is taken over.
TEST_F(AppBinaryTest, ASecondAppOnTheSameDataFolderExitsOneAndAKilledOnesLockIsTakenOver)
{
    const QString data = dir.filePath(QStringLiteral("data"));
    const QStringList folders { QStringLiteral("--data-dir"), data, QStringLiteral("--documents-dir"),
        dir.filePath(QStringLiteral("documents")) };
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setWorkingDirectory(dir.path());
    first.start(app, QStringList { QStringLiteral("--replay"), QStringLiteral("/dev/stdin") } + folders);
    // The write channel stays open on purpose: the app waits for further lines after the dump, and
    // so stays alive with its lock while the second one starts.
    first.write("wait 3000\ndump ready.json\n");
    QDeadlineTimer deadline(20000);
    // Waiting in short steps also lets QProcess pass the script on to the child, which a plain
    // sleep would not do.
    while (!QFile::exists(dir.filePath(QStringLiteral("ready.json"))) && !deadline.hasExpired())
        first.waitForFinished(20); // the first app runs its lines, the lock held
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ready.json"))));
    // Notes each path with its size, so a new, removed or grown file changes the list. It is
    // sorted because the iterator promises no order.
    const auto listing = [&data] {
        QStringList files;
        QDirIterator it(
            data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files << it.filePath() + QString::number(it.fileInfo().size());
        }
        files.sort();
        return files;
    };
    const QStringList before = listing();

    const Run second = replay("wait 3000\ntap newComic1\n", folders);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.standardError,
        QStringLiteral("Inkvale is already open on the data folder %1\n")
            .arg(QDir::toNativeSeparators(data)));
    EXPECT_EQ(listing(), before) << "nothing written";

    // On Unix this is SIGKILL, which the app cannot handle, so it has no chance to give up its
    // lock itself. The third start has to wait until the process is gone.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    const Run third = replay("wait 100\n", folders);
    EXPECT_EQ(third.exitCode, 0) << third.standardError.toStdString();
}

TEST_F(AppBinaryTest, ScriptThatCannotBeReadExitsOne)
{
    // A folder stands where the script should be, so reading fails. The reason after the colon is
    // not compared.
    const Run run = start({ QStringLiteral("--replay"), dir.path() });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("cannot read %1: ").arg(dir.path())))
        << run.standardError.toStdString();
}

TEST_F(AppBinaryTest, WindowWithoutADisplayExitsOneSayingHowToGetOne)
{
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    struct Case {
        const char* platform; // "": Qt's default
        QStringList arguments;
    };
    // The order matters: the loop never takes QT_QPA_PLATFORM out again, so the case with Qt's
    // default has to come first. The last case shows that a replay needs a display too when a
    // platform that uses one is named.
    const Case cases[] = {
        { "", {} },
        { "xcb", {} },
        { "wayland", {} },
        { "xcb", { QStringLiteral("--replay"), QStringLiteral("/dev/null") } },
    };
    for (const Case& c : cases) {
        if (*c.platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        const Run run = start(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.platform;
        EXPECT_EQ(
            run.standardError, QStringLiteral("no display: run `xvfb-run -a make run`, or set DISPLAY\n"))
            << c.platform;
    }
}

// A timeline server that sends an endless chunked body, at start-up and again after a tap on the
// retry card, costs the app little memory beside the same run without a community: the app reads
// the body as it comes and hangs up once it is over the limit.
TEST_F(AppBinaryTest, AnEndlessTimelineAtStartUpAndAfterARetryKeepsTheAppsMemorySmall)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers hold memory of their own, far above the app's";
#endif
    const QByteArray script = "wait 1700\ntap help/helpButton\nwait 12200\nsettle\n"
                              "tap communityRetry\nwait 100\nsettle\n";
    const QString path = dir.filePath("script.replay");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    // Each run gets folders of its own, so that neither finds the data or the lock of the other.
    const auto run = [&](const QString& name) {
        return runMeasured({ QStringLiteral("--replay"), path, QStringLiteral("--data-dir"),
            dir.filePath(name + QStringLiteral("-data")), QStringLiteral("--documents-dir"),
            dir.filePath(name + QStringLiteral("-documents")) });
    };
    const Measured alone = run(QStringLiteral("alone"));
    ASSERT_EQ(alone.exitCode, 0);

    HostileServer hostile(HostileServer::Manner::EndlessChunked, HostileServer::Later::Answered);
    environment.insert(QStringLiteral("INKVALE_TWITTERAPIBASE"), hostile.address({}).toString());
    // The four credentials are needed besides the address; without them the app has no community
    // client and would not connect.
    for (const char* name : { "INKVALE_TWITTERCONSUMERKEY", "INKVALE_TWITTERCONSUMERSECRET",
             "INKVALE_TWITTERACCESSTOKEN", "INKVALE_TWITTERACCESSTOKENSECRET" })
        environment.insert(QString::fromLatin1(name), QStringLiteral("k"));
    const Measured hostileRun = run(QStringLiteral("hostile"));
    ASSERT_EQ(hostileRun.exitCode, 0) << "the retry card showed after the first body";
    // One connection at start-up and one after the retry. More than 2 MiB sent over both shows
    // that the app really met a long body.
    EXPECT_EQ(hostile.connections(), 2);
    EXPECT_GT(hostile.bytesSent(), 2 * 1024 * 1024);
    // The bound is a fixed one; the run without a community only has to succeed and is printed for
    // comparison.
    EXPECT_LT(hostileRun.peakMiB, 150);
    std::printf("peak resident memory: %.1f MiB with the endless timeline (%.1f MiB sent), %.1f MiB "
                "without a community\n",
        hostileRun.peakMiB, double(hostile.bytesSent()) / (1 << 20), alone.peakMiB);
}

TEST_F(AppBinaryTest, BadCommandLineOrSettingsFileExitsOne)
{
    // The first case follows the good seed that replay puts in front, so it also shows that a
    // later bad value is not passed over.
    const QStringList cases[] = {
        { QStringLiteral("--seed"), QStringLiteral("many") },
        { QStringLiteral("--config"), dir.filePath("missing.conf") },
    };
    for (const QStringList& extra : cases) {
        const Run run = replay("shot never.png\n", extra);
        EXPECT_EQ(run.exitCode, 1) << extra.join(' ').toStdString();
        EXPECT_TRUE(run.standardError.contains(extra[0] == "--seed" ? "--seed" : "missing.conf"))
            << run.standardError.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("never.png")));
    }
}

} // namespace
} // namespace ink
