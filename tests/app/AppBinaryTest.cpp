/*
 * Starts the built program as a child process and judges it from outside, by its exit code, its
 * standard error and the files it leaves. Each test has its own temporary folder, which is also
 * the child's working folder, so relative names in a script land there. The replay helpers build
 * the arguments and pass through start(), which feeds standard input and waits for the end. The
 * codes checked are 0 for a finished script, 2 for a bad line and 1 for a run that could not
 * begin.
 */
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

// The built app runs a replay as a user would run it from a shell. It lies beside the test binary.
class AppBinaryTest : public ::testing::Test {
protected:
    struct Run {
        int exitCode;
        QString standardError;
    };

    static QProcessEnvironment cleanEnvironment()
    {
        // The rest of the caller's environment is kept; a test may change its own copy before
        // calling start().
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the app picks offscreen on its own
        // As on CI or in a container, where no login session made a runtime folder.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return environment;
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a missing program is reported
        // once with its path.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::exists(app)) << "build the inkvale target: " << app.toStdString();
    }

    Run replay(const QByteArray& script, const QStringList& extra = {})
    {
        const QString path = dir.filePath("script.replay");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // The fixed seed comes first and extra last, so a test can add a second --seed after it.
        return start(
            QStringList { QStringLiteral("--replay"), path, QStringLiteral("--seed"), QStringLiteral("7") }
            + extra);
    }

    // The script comes down a pipe on standard input, as from `printf ... | inkvale --replay /dev/stdin`.
    Run replayFromPipe(const QByteArray& script)
    {
        return start({ QStringLiteral("--replay"), QStringLiteral("/dev/stdin") }, script);
    }

    Run start(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(app, arguments);
        process.write(input);
        // Closing the channel gives the child its end of input; without it, a script read from
        // standard input would never be complete.
        process.closeWriteChannel();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(process.waitForFinished(30000));
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
    }

    QTemporaryDir dir;
    QProcessEnvironment environment = cleanEnvironment();
    QString app = QCoreApplication::applicationDirPath() + QStringLiteral("/inkvale");
};

TEST_F(AppBinaryTest, ScriptThatRunsExitsZeroAndWritesItsFiles)
{
    const Run run = replay("# a session\nwait 100\nshot out.png\ndump out.json\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QString()); // not even Qt's warnings
    // An image that is missing or unreadable loads as null with size 0 x 0, so this also checks
    // that the file decodes.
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

TEST_F(AppBinaryTest, ScriptThatCannotBeReadExitsOne)
{
    // The folder exists but cannot be read as a script, which is told apart from a bad line by
    // code 1 instead of 2.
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
    // The default platform must come first: the loop changes the shared environment and never
    // takes a platform out again, so a later "" case would inherit the one before it. The last
    // case shows that a replay needs a display too once a platform that uses one is named; its
    // script is empty.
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
        // Compared whole, so any further output, such as Qt's own platform messages, fails the
        // test.
        EXPECT_EQ(
            run.standardError, QStringLiteral("no display: run `xvfb-run -a make run`, or set DISPLAY\n"))
            << c.platform;
    }
}

TEST_F(AppBinaryTest, BadCommandLineOrSettingsFileExitsOne)
{
    // The script is good in both cases, so the failure can come only from the added arguments.
    const QStringList cases[] = {
        { QStringLiteral("--seed"), QStringLiteral("many") },
        { QStringLiteral("--config"), dir.filePath("missing.conf") },
    };
    for (const QStringList& extra : cases) {
        const Run run = replay("shot never.png\n", extra);
        EXPECT_EQ(run.exitCode, 1) << extra.join(' ').toStdString();
        // The message must name the culprit: the option for a bad seed, the file for missing
        // settings.
        EXPECT_TRUE(run.standardError.contains(extra[0] == "--seed" ? "--seed" : "missing.conf"))
            << run.standardError.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("never.png")));
    }
}

} // namespace
} // namespace ink
