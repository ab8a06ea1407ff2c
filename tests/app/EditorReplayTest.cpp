#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/ReplayRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

// The editor as the app runs it: built by the factory on the app's context, driven by a replay.
class EditorReplay : public ::testing::Test {
protected:
    QJsonObject runAndDump(const QString& script)
    {
        const QString dump = dir.filePath(QStringLiteral("tree.json"));
        const ReplayResult result = runner.run(script + QStringLiteral("\ndump %1\n").arg(dump));
        EXPECT_TRUE(result.ok()) << result.message().toStdString();
        QFile file(dump);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static QJsonObject find(const QJsonObject& node, const QString& path)
    {
        QJsonObject at = node;
        for (const QString& name : path.split(QLatin1Char('/'))) {
            const QJsonArray children = at["children"].toArray();
            const auto child = std::find_if(children.begin(), children.end(),
                [&](const QJsonValue& c) { return c.toObject()["name"] == name; });
            if (child == children.end())
                return {};
            at = child->toObject();
        }
        return at;
    }

    static AppOptions optionsIn(const QTemporaryDir& dir)
    {
        AppOptions options;
        options.dataDir = dir.filePath(QStringLiteral("data"));
        options.documentsDir = dir.filePath(QStringLiteral("documents"));
        options.seed = 7;
        return options;
    }

    QTemporaryDir dir;
    AppContext context { optionsIn(dir), AppContext::Mode::Replay };
    ReplayRunner runner { context };

    void SetUp() override { context.start(&EditorFactory::create); }
};

TEST_F(EditorReplay, AfterTheSplashTheDumpShowsTheEditorAndItsState)
{
    const QJsonObject tree = runAndDump(QStringLiteral("wait 1700"));
    const QJsonObject stage = tree["stage"].toObject();
    EXPECT_EQ(find(stage, "editor/stripA/panel2")["panelKind"], "half");
    EXPECT_EQ(find(stage, "editor/stripB")["layout"], 1);
    EXPECT_EQ(find(stage, "editor/stripC")["layout"], 2);
    EXPECT_EQ(find(stage, "editor/help")["visible"], true); // a fresh data folder: first use
    // The main menu lies over the page, its picture holding Empty: nothing is saved yet.
    const QJsonObject menu = find(stage, "editor/mainMenu");
    EXPECT_EQ(menu["visible"], true);
    EXPECT_EQ(menu["galleryIndex"], 0);
    EXPECT_EQ(find(stage, "editor/mainMenu/bitmap/Empty")["bounds"],
        find(stage, "editor/mainMenu/bitmap")["bounds"]);
    const ReplayResult tapped = runner.run(QStringLiteral("tap bitmap/Empty"));
    EXPECT_TRUE(tapped.ok()) << tapped.message().toStdString() << ": what the dump shows, a tap finds";
    // No ad unit is configured, so nothing stands in the banner's place over the editor.
    const QJsonArray top = stage["children"].toArray();
    EXPECT_EQ(top.last().toObject()["name"], "editor");

    const QJsonObject state = tree["state"].toObject();
    EXPECT_EQ(state["pageMode"], true);
    EXPECT_EQ(state["panelIs"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(state["lastBrush"], "brushButton");
}

TEST_F(EditorReplay, TappingAPanelFocusesItAndTheStateNamesIt)
{
    const QJsonObject tree = runAndDump(QStringLiteral(
        "wait 1700\ntap help/helpButton\nwait 12200\ntap newComic2\ntap stripA/panel2\nwait 400"));
    const QJsonObject panel = find(tree["stage"].toObject(), "editor/stripA/panel2");
    const QJsonArray bounds = panel["bounds"].toArray();
    ASSERT_EQ(bounds.size(), 4);
    EXPECT_NEAR(bounds[0].toDouble(), 65, 1e-6);
    EXPECT_NEAR(bounds[1].toDouble(), 292, 1e-6);
    EXPECT_NEAR(bounds[2].toDouble(), 511.7, 1e-6);
    EXPECT_NEAR(bounds[3].toDouble(), 553.4, 1e-6);
    EXPECT_EQ(tree["state"].toObject()["panelIs"], "editor/stripA/panel2");
    EXPECT_EQ(tree["state"].toObject()["pageMode"], false);
    EXPECT_EQ(find(tree["stage"].toObject(), "editor/stripA/buttons")["visible"], true);
}

// A panel shrinking back into the page takes no tool: pressed and dragged on during its return, with
// the selection tool, it draws no outline, and it lands at its own size in the page.
TEST_F(EditorReplay, APanelOnItsWayBackToThePageTakesNoToolsPressOrDrag)
{
    const QJsonObject tree = runAndDump(
        QStringLiteral("wait 1700\ntap help/helpButton\nwait 12200\ntap newComic2\n"
                       "tap goOneButtonStripA\ntap stripA/panel1\nwait 450\nkey S\ntap buttons/goPageButton\n"
                       "tap stripC/panel2\nwait 120\ndown 92.3 909.6\nmove 159.1 836.5\nframes 1\n"
                       "move 191.6 907.0\nframes 1\nmove 155.1 913.5\nframes 1\nmove 110.5 950.2\nframes 1\n"
                       "move 33.3 960.0\nframes 1\nmove -66.5 622.3\nframes 1\nmove -5.4 688.6\nframes 1\n"
                       "move 73.5 621.9\nup 73.5 621.9\nwait 400"));
    const QJsonObject stage = tree["stage"].toObject();
    EXPECT_EQ(find(stage, "editor/stripA/panel1/selection")["bounds"], QJsonValue(QJsonValue::Null));
    const QJsonArray returned = find(stage, "editor/stripA/panel1")["bounds"].toArray();
    const QJsonArray stayed = find(stage, "editor/stripB/panel1")["bounds"].toArray();
    ASSERT_EQ(returned.size(), 4);
    ASSERT_EQ(stayed.size(), 4);
    EXPECT_NEAR(returned[2].toDouble(), stayed[2].toDouble(), 1e-6);
    EXPECT_NEAR(returned[3].toDouble(), stayed[3].toDouble(), 1e-6);
    EXPECT_EQ(tree["state"].toObject()["pageMode"], true);
}

// A caption typed in Arabic through the replay's keyboard: the dump shows it, its lines and the
// field that wrote it.
TEST_F(EditorReplay, TheDumpShowsCaptionsWithTheirLinesAndTheFieldThatWroteThem)
{
    const QJsonObject tree = runAndDump(QString::fromUtf8(
        "wait 1700\ntap help/helpButton\nwait 12200\ntap newComic2\ntap stripC/panel3\nwait 400\n"
        "tap stripC/buttons/textFiled\ntype \u0627\u0644 \u0628\nkey Backspace\ntype \u062A"));
    const QJsonObject stage = tree["stage"].toObject();
    const QJsonObject caption = find(stage, "editor/stripC/panel3/text");
    EXPECT_EQ(caption["text"], QString::fromUtf16(u"\u0627\u0644 \u062A"));
    EXPECT_EQ(caption["color"], 0);
    const QJsonArray lines = caption["children"].toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].toObject()["name"], "caret") << "the field has the focus";
    EXPECT_EQ(lines[0].toObject()["level"], 1);
    EXPECT_EQ(lines[0].toObject()["text"], caption["text"]);
    EXPECT_EQ(lines[0].toObject()["bounds"].toArray().size(), 4);
    const QJsonObject field = find(stage, "editor/stripC/buttons/textFiled");
    EXPECT_EQ(field["alpha"], 0);
    EXPECT_EQ(field["text"], caption["text"]);
    EXPECT_EQ(tree["state"].toObject()["lastArabicTextBox"], "editor/stripC/panel3");
}

// The browser opened on an empty gallery holds Empty; a save then opens it at the new comic with its
// date and counter, and turns the save button to its second state.
TEST_F(EditorReplay, TheDumpShowsTheGalleryTheBrowsersPlaceAndTheSaveButtonsState)
{
    const QJsonObject empty = runAndDump(QStringLiteral(
        "wait 1700\ntap help/helpButton\nwait 12200\ntap newComic2\ntap showGalleryButton\nwait 500"));
    const QJsonObject emptyStage = empty["stage"].toObject();
    const QJsonObject shownEmpty = find(emptyStage, "editor/galleryPanel/bitmap/Empty");
    EXPECT_EQ(shownEmpty["bounds"], find(emptyStage, "editor/galleryPanel/bitmap")["bounds"]);
    EXPECT_NE(shownEmpty["bounds"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(find(emptyStage, "editor/galleryPanel/nofn")["text"], "");
    EXPECT_EQ(empty["state"].toObject()["galleryArray"], QJsonArray());

    const QJsonObject saved
        = runAndDump(QStringLiteral("tap closeComicsButton\nwait 500\ntap addToGalleryButton\nwait 200"));
    const QJsonObject stage = saved["stage"].toObject();
    EXPECT_EQ(find(stage, "editor/galleryPanel")["visible"], true);
    EXPECT_TRUE(find(stage, "editor/galleryPanel/bitmap/Empty").isEmpty());
    EXPECT_EQ(find(stage, "editor/galleryPanel/nofn")["text"], "1/1");
    EXPECT_FALSE(find(stage, "editor/galleryPanel/dateField")["text"].toString().isEmpty());
    EXPECT_EQ(find(stage, "editor/addToGalleryButton")["frame"], 2);
    EXPECT_EQ(find(stage, "editor/cameraButton")["frame"], 1);
    const QJsonObject state = saved["state"].toObject();
    EXPECT_EQ(state["galleryArray"], QJsonArray { "0" });
    EXPECT_EQ(state["galleryIndex"], 0);
    EXPECT_EQ(state["editIs"], 0);

    // The home button shows the saved comic in the menu in place of Empty.
    const QJsonObject home = runAndDump(QStringLiteral("tap closeComicsButton\ntap homeButton\nwait 200"));
    EXPECT_EQ(find(home["stage"].toObject(), "editor/mainMenu")["visible"], true);
    EXPECT_TRUE(find(home["stage"].toObject(), "editor/mainMenu/bitmap/Empty").isEmpty());
}

} // namespace
} // namespace ink
