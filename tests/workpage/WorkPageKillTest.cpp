#include "platform/RandomSource.h"
#include "platform/Storage.h"
#include "workpage/WorkPageFolder.h"
#include "workpage/stress/WorkPageVersion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace ink {
namespace {

using namespace stress;

// Kills of a make test run; the benchmark run asks for more through INKVALE_WORKPAGE_KILLS.
constexpr int defaultKills = 30;
// The longest a reached page may wait before it is on disk.
constexpr qint64 keptWithinMs = 1000;

int kills()
{
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("INKVALE_WORKPAGE_KILLS", &given);
    return given && asked > 0 ? asked : defaultKills;
}

// The version a working page holds, if it is one version whole: every strip in that version's
// layout, every picture in its colour, its one caption naming it.
std::optional<int> wholeVersion(const WorkPageFolder::Read& read)
{
    const auto& first = read.record.strips.at(0).panels.at(0).captions;
    if (first.size() != 1 || !first[0].text.startsWith(u'v'))
        return std::nullopt;
    const int version = first[0].text.mid(1).toInt();
    std::size_t next = 0;
    for (int s = 0; s < 3; ++s) {
        const auto& strip = read.record.strips[std::size_t(s)];
        if (strip.layout != layoutOf(version, s))
            return std::nullopt;
        for (std::size_t p = 0; p < strip.panels.size(); ++p) {
            const QImage& picture = read.pictures.at(next++);
            const bool oneColour = picture.pixel(0, 0) == (pageColor(version) | 0xFF000000)
                && picture.pixel(picture.width() - 1, picture.height() - 1)
                    == (pageColor(version) | 0xFF000000)
                && picture.pixel(picture.width() / 2, picture.height() / 2)
                    == (pageColor(version) | 0xFF000000);
            if (!oneColour || (s + p > 0 && !strip.panels[p].captions.empty()))
                return std::nullopt;
        }
    }
    return version;
}

// Starts the stress child on one data folder again and again and kills it at a random instant, as
// a power cut or the system would. After each kill the working page on disk is one version whole
// that the child had reached, none older than what it reached a second before the kill, and the
// next start restores exactly that one.
class WorkPageKillTest : public ::testing::Test {
protected:
    struct Run {
        std::optional<int> restored;
        std::map<int, qint64> reached; // version, ms after the start when the test read it
        qint64 killedAt = 0;
    };

    Run runAndKill(int firstVersion, qint64 killAfterMs)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/inkvale_workpage_stress_child"),
            { data.path(), QString::number(firstVersion) });
        EXPECT_TRUE(child.waitForStarted(10000));
        Run run;
        QElapsedTimer clock;
        clock.start();
        bool started = false;
        qint64 killAt = 0;
        while (child.state() == QProcess::Running && (!started || clock.elapsed() < killAt)) {
            child.waitForReadyRead(started ? int(std::max<qint64>(1, killAt - clock.elapsed())) : 20000);
            while (child.canReadLine())
                take(child.readLine().trimmed(), clock.elapsed(), run, started, killAt, killAfterMs);
        }
        run.killedAt = clock.elapsed();
        child.kill();
        child.waitForFinished(10000);
        while (child.canReadLine())
            take(child.readLine().trimmed(), run.killedAt, run, started, killAt, killAfterMs);
        EXPECT_TRUE(started) << "the child never showed its page";
        return run;
    }

    static void take(const QByteArray& line, qint64 at, Run& run, bool& started, qint64& killAt, qint64 after)
    {
        if (line.startsWith("restored ")) {
            started = true;
            killAt = at + after;
            const QByteArray version = line.mid(9);
            if (version != "none")
                run.restored = version.toInt();
        } else if (line.startsWith("reached ")) {
            run.reached.emplace(line.mid(8).toInt(), at);
        }
    }

    QTemporaryDir data;
};

TEST_F(WorkPageKillTest, AfterAKillAtAnyInstantTheNextStartShowsARecentPageTheAppHadReachedWhole)
{
    ASSERT_TRUE(data.isValid());
    const Storage storage(data.path(), data.path() + QStringLiteral("-documents"));
    RandomSource random(18);
    std::optional<int> onDisk;
    int next = 0;
    int unchanged = 0;
    int interrupted = 0;
    const int total = kills();
    for (int kill = 0; kill < total; ++kill) {
        // Most kills come early, while the child starts and its first pages go out; some late, when
        // a page reached a second before must be on disk.
        const qint64 after
            = random.next() < 0.75 ? qint64(random.next() * 400) : 1000 + qint64(random.next() * 600);
        const Run run = runAndKill(next, after);
        const QString root = storage.rootPath(Storage::Root::AppData) + QStringLiteral("/workpage");
        interrupted += int(QFileInfo::exists(root + QStringLiteral(".new"))
            || QFileInfo::exists(root + QStringLiteral(".old")));
        EXPECT_EQ(run.restored, onDisk) << "the start restored the page the last kill left, kill " << kill;
        const Result<WorkPageFolder::Read> read = WorkPageFolder::read(storage);
        std::optional<int> found;
        if (read)
            found = wholeVersion(*read);
        // None on disk yet is right only while none was: a page reached in the last second may still
        // be on its way, which the check against what is due below bounds.
        ASSERT_TRUE(read || (!onDisk && read.error().code == Error::Code::NotFound))
            << "no page on disk, kill " << kill;
        if (read) {
            ASSERT_TRUE(found) << "the page on disk is not one version whole, kill " << kill;
        }
        // Older than every page reached a second before the kill it may not be.
        std::optional<int> due = onDisk;
        qint64 dueAt = 0;
        for (const auto& [version, at] : run.reached) {
            if (at <= run.killedAt - keptWithinMs) {
                due = version;
                dueAt = at;
            }
        }
        const bool reached = found && (run.reached.contains(*found) || found == onDisk);
        EXPECT_TRUE(!found || reached) << "version " << *found << " was never reached, kill " << kill;
        if (due) {
            EXPECT_TRUE(found && *found >= *due)
                << "older than a second before the kill, kill " << kill << ": version " << found.value_or(-1)
                << " on disk, " << *due << " reached " << run.killedAt - dueAt << " ms before the kill";
        }
        unchanged += int(found == onDisk);
        onDisk = found;
        next = run.reached.empty() ? next : run.reached.rbegin()->first + 1;
        if (::testing::Test::HasFailure())
            FAIL() << "after kill " << kill;
    }
    std::printf(
        "%d kills, %d in a write, %d left the page of the kill before\n", total, interrupted, unchanged);
}

} // namespace
} // namespace ink
