#include "gallery/GalleryPanel.h"
#include "panel/PanelCanvas.h"
#include "shell/Strip.h"
#include "store/ComicData.h"
#include "store/ComicFiles.h"
#include "store/GalleryIndex.h"
#include "store/StoreFixture.h"
#include "store/StressChild.h"
#include "store/stress/StressVersion.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace ink {

namespace {

using namespace std::chrono_literals;
using stress::versionColor;
using stress::versionText;

constexpr int kills = 200;
constexpr std::uint64_t seed = 20261224;
// One kill in so many is followed by the real app rather than the editor in this process, so that
// the app's own start-up settles what the kill left.
constexpr int appBinaryEvery = 25;
// One kill in so many lands while the child starts up, settling what the kill before left.
constexpr double startUpShare = 0.1;
// Generous, for sanitizer builds on a loaded machine; a child that takes longer has hung.
constexpr auto childPatience = 60s;

const QString stressChild = QStringLiteral("inkvale_store_stress_child");
const QString appBinary = QStringLiteral("inkvale");

std::string joined(const QStringList& names)
{
    return names.join(u' ').toStdString();
}

// What the child said before it was killed.
struct ChildReport {
    std::map<QString, int> saved; // folder name -> version of its last save that returned
    std::optional<std::pair<QString, int>> running; // the save under way at the kill
};

// A whole comic folder as found: its version and its preview.
struct FoundComic {
    int version = -1;
    QImage preview;
};

} // namespace

// Starts the stress child on the data folder again and again and kills it at a random instant: as
// it starts up, or at any point of a save. Then the app starts on what is left, and every comic
// in the index is one whole version, the last one saved or the one being saved, that the editor
// reads back.
class StoreKillTest : public StoreFixture {
protected:
    QString dataPath() const { return storage.rootPath(root); }
    static QString binary(const QString& name)
    {
        return QCoreApplication::applicationDirPath() + u'/' + name;
    }

    ChildReport runAndKill(int run)
    {
        StressChild child(
            binary(stressChild), { dataPath(), QString::number(m_random()), QString::number(run * 1000) });
        EXPECT_TRUE(child.started());
        ChildReport report;
        const auto spawned = StressChild::Clock::now();
        StressChild::Clock::time_point saveStart;
        bool inStartUp = true;
        const auto handle = [&](const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            EXPECT_EQ(words.size(), 3) << line.toStdString();
            if (words.size() != 3)
                return;
            const auto now = StressChild::Clock::now();
            const QString name = QString::fromLatin1(words[1]);
            if (words[0] == "start") {
                if (inStartUp)
                    m_startUp.add(now - spawned);
                inStartUp = false;
                saveStart = now;
                report.running = { name, words[2].toInt() };
            } else {
                m_save.add(now - saveStart);
                report.saved[name] = words[2].toInt();
                report.running.reset();
            }
        };

        auto killAt = spawned + m_startUp.randomShare(m_share(m_random));
        if (m_share(m_random) >= startUpShare) {
            // Some saves first, then a kill within the next save or just after it, more often
            // towards its end, where the files are written and swapped in.
            int saves = std::uniform_int_distribution(0, 1)(m_random);
            for (;;) {
                const std::optional<QByteArray> line = child.nextLine(spawned + childPatience);
                if (!line) {
                    ADD_FAILURE() << "the stress child ended or hung";
                    return report;
                }
                handle(*line);
                if (line->startsWith("start") && saves-- == 0)
                    break;
            }
            killAt = saveStart + m_save.randomShare(std::sqrt(m_share(m_random)) * 1.1);
        }
        while (const std::optional<QByteArray> line = child.nextLine(killAt))
            handle(*line);
        child.kill();
        EXPECT_TRUE(child.killed()) << "the stress child ended before its kill";
        while (const std::optional<QByteArray> line = child.nextLine(StressChild::Clock::now() + 10s))
            handle(*line);
        return report;
    }

    // The leftovers of an interrupted swap ("0.new", "3.old").
    int swapLeftovers() const
    {
        int found = 0;
        for (const QString& entry : entries())
            found += entry.endsWith(QStringLiteral(".new")) || entry.endsWith(QStringLiteral(".old"));
        return found;
    }
    // The temporary file of an interrupted write of the index ("galleryArray.txt.aB3dE9"), which
    // the start-up removes.
    int indexLeftovers() const
    {
        return int(entries().filter(QRegularExpression(QStringLiteral("^galleryArray\\.txt\\."))).size());
    }

    // The app binary starts on the folder and comes up with its comics listed.
    void startTheApp()
    {
        QTemporaryDir work;
        const QString script = work.filePath(QStringLiteral("start.replay"));
        const QString dump = work.filePath(QStringLiteral("tree.json"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("wait 2000\ndump %1\n").arg(dump).toUtf8());
        file.close();
        QProcess app;
        app.start(binary(appBinary),
            { QStringLiteral("--replay"), script, QStringLiteral("--data-dir"), dataPath(),
                QStringLiteral("--documents-dir"), work.filePath(QStringLiteral("documents")) });
        ASSERT_TRUE(app.waitForFinished(int(std::chrono::milliseconds(childPatience).count())));
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_EQ(app.readAllStandardError(), QByteArray());
        QFile tree(dump);
        ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
        const QJsonArray listed = QJsonDocument::fromJson(tree.readAll())["state"]["galleryArray"].toArray();
        m_appListed = QStringList();
        for (const QJsonValue& name : listed)
            m_appListed->append(name.toString());
    }

    // A folder's files and their contents.
    using Folder = std::map<QString, QByteArray>;
    Folder folder(const QString& name) const
    {
        Folder files;
        for (const QString& file : entries(name))
            files[file] = bytes(name + u'/' + file);
        return files;
    }

    // The files are those of one save: the data names the version and the panels, every panel's
    // picture and the preview decode and show that version's colour.
    std::optional<FoundComic> wholeComic(const QString& name, const Folder& files) const
    {
        const auto file = [&files](const QString& fileName) {
            const auto found = files.find(fileName);
            return found == files.end() ? QByteArray() : found->second;
        };
        const Result<std::vector<ComicData::Panel>> panels = ComicData::read(file("comicsData.dat"));
        EXPECT_TRUE(panels.ok()) << name.toStdString();
        if (!panels || panels->empty() || panels->front().captions.empty())
            return std::nullopt;
        FoundComic found;
        found.version = panels->front().captions.front().text.mid(1).toInt();
        QStringList expected { "comicsData.dat", "date.txt", "preview.png" };
        const char* const strips[] = { "stripA", "stripB", "stripC" };
        for (const ComicData::Panel& panel : *panels) {
            const QString picture
                = QStringLiteral("%1_Panel%2.png").arg(strips[panel.strip]).arg(panel.number);
            expected.append(picture);
            const QString where = name + u'/' + picture;
            EXPECT_EQ(
                panel.captions.empty() ? QString() : panel.captions.front().text, versionText(found.version))
                << where.toStdString();
            EXPECT_EQ(QImage::fromData(file(picture), "PNG").pixel(1, 1), versionColor(found.version))
                << where.toStdString();
        }
        expected.sort();
        QStringList present;
        for (const auto& [fileName, content] : files)
            present.append(fileName);
        EXPECT_EQ(joined(present), joined(expected)) << name.toStdString();
        EXPECT_FALSE(file("date.txt").isEmpty()) << name.toStdString();
        found.preview = QImage::fromData(file("preview.png"), "PNG");
        EXPECT_EQ(found.preview.size(), QSize(ComicFiles::previewWidth, ComicFiles::previewHeight));
        EXPECT_FALSE(found.preview.hasAlphaChannel());
        return found;
    }

    // After the app's start-up: the index lists the comics saved, and the one being saved if its
    // save got that far; each holds its last saved version or the one being saved; beside them only
    // the folders of new comics whose saves were cut short. Gives the comics whose
    // files changed since they were last checked; a folder byte for byte as checked whole before
    // is whole still.
    std::map<QString, FoundComic> checkStore(const ChildReport& report)
    {
        std::map<QString, int> allowed;
        for (const auto& [name, checked] : m_checked)
            allowed[name] = checked.version;
        // The new comics come at the end, in the order of their numbers as they were saved.
        QStringList added;
        for (const auto& [name, version] : report.saved) {
            allowed[name] = version;
            if (!m_names.contains(name))
                added.append(name);
        }
        GalleryIndex::sortByNumber(added);
        QStringList listed = m_names + added;
        if (report.running && !listed.contains(report.running->first)
            && galleryArray().size() > listed.size())
            listed.append(report.running->first);
        EXPECT_EQ(joined(galleryArray()), joined(listed));

        std::map<QString, FoundComic> changed;
        for (const QString& name : galleryArray()) {
            Folder files = folder(name);
            const auto known = m_checked.find(name);
            int version = known == m_checked.end() ? -1 : known->second.version;
            if (known == m_checked.end() || known->second.files != files) {
                std::optional<FoundComic> found = wholeComic(name, files);
                if (!found)
                    continue;
                version = found->version;
                m_checked[name] = { std::move(files), version };
                changed[name] = std::move(*found);
            }
            const bool running
                = report.running && report.running->first == name && report.running->second == version;
            EXPECT_TRUE(running || (allowed.contains(name) && allowed.at(name) == version))
                << name.toStdString() << " holds version " << version;
        }
        // A new comic's save cut short before the index named it leaves its folder unlisted; no
        // later comic takes its place.
        QStringList found = entries();
        if (report.running && !galleryArray().contains(report.running->first)
            && found.contains(report.running->first))
            m_unlisted.insert(report.running->first);
        QStringList expected = galleryArray();
        expected << QStringLiteral("galleryArray.txt");
        for (const QString& name : m_unlisted)
            found.removeAll(name);
        expected.sort();
        found.sort();
        EXPECT_EQ(joined(found), joined(expected));
        return changed;
    }

    // The editor reads each of the comics back into the page: its layouts, pictures and captions.
    void readBack(const std::map<QString, FoundComic>& comics)
    {
        for (std::int32_t index = 0; index < galleryArray().size(); ++index) {
            const auto comic = comics.find(galleryArray()[index]);
            if (comic == comics.end())
                continue;
            const int version = comic->second.version;
            store().place() = { index, index };
            ASSERT_TRUE(editor->galleryPanel().readFormGallery().ok());
            pngCodec.waitForDone();
            QCoreApplication::sendPostedEvents();
            for (const Strip* strip : screen().strips()) {
                for (const auto& panel : strip->panels()) {
                    EXPECT_EQ(panel->canvasBitmap->pixel(1, 1), versionColor(version));
                    EXPECT_FALSE(panel->captions().empty());
                }
            }
            // Low in stripB's left panel, clear of captions and blocks, as the preview shows it.
            const QRectF panel = screen().stripB->panels()[0]->bounds(nullptr);
            const QPointF at(panel.left() + 0.15 * panel.width(), panel.top() + 0.85 * panel.height());
            EXPECT_EQ(comic->second.preview.pixel(int(0.8 * at.x() - 36), int(0.8 * at.y() + 4)),
                versionColor(version))
                << comic->first.toStdString();
        }
    }

    // The duration of a step, averaged as it goes, and random shares of it.
    struct Duration {
        std::chrono::nanoseconds average;
        void add(std::chrono::nanoseconds sample) { average = (average * 7 + sample) / 8; }
        std::chrono::nanoseconds randomShare(double share) const
        {
            return std::chrono::nanoseconds(std::int64_t(double(average.count()) * share));
        }
    };

    std::mt19937_64 m_random { seed };
    std::uniform_real_distribution<double> m_share { 0, 1 };
    Duration m_startUp { 50ms };
    Duration m_save { 15ms };
    struct CheckedComic {
        Folder files;
        int version;
    };
    QStringList m_names; // the index, as checked last
    std::map<QString, CheckedComic> m_checked; // the comics found whole, as checked last
    std::set<QString> m_unlisted; // the folders of new comics killed before the index named them
    std::optional<QStringList> m_appListed;
    int m_indexLeftovers = 0;
};

TEST_F(StoreKillTest, AKillAtAnyInstantLeavesEveryListedComicWholeAndTheAppReadsThemAll)
{
    storeFirstTimeUse(QStringLiteral("true")); // no help over the previews
    int interrupted = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const ChildReport report = runAndKill(kill + 1);
        interrupted += swapLeftovers() > 0;
        m_indexLeftovers += indexLeftovers();
        m_appListed.reset();
        if (kill % appBinaryEvery == 0)
            startTheApp();
        openEditor();
        if (m_appListed) {
            EXPECT_EQ(joined(*m_appListed), joined(galleryArray()));
        }
        const std::map<QString, FoundComic> comics = checkStore(report);
        readBack(comics); // those that changed; the others read back as they did before
        m_names = galleryArray();
        closeEditor();
        if (HasFailure()) {
            ADD_FAILURE() << "after kill " << kill;
            return;
        }
    }
    // The kills reached the swaps themselves, not only the work before them.
    EXPECT_GT(interrupted, 0);
    std::printf("%d kills, %d in a swap, %d index leftovers, %lld comics\n", kills, interrupted,
        m_indexLeftovers, qlonglong(m_names.size()));
}

} // namespace ink
