/*
 * Checks the JSON description of a display tree: the fields every dumped node here shares, those
 * added for particular classes, the application state beside the tree, name paths for references
 * and the summary of a raster. Most tests build a small tree on the fixture's stage or a lone
 * node, dump it and look up single fields. Bounds and rectangles are compared as compact JSON text
 * through one helper, in the order x, y, width, height. Fields and a state provider are registered
 * on the dumper before the dump that should show them.
 */
#include "app/TreeDump.h"

#include "display/FrameAnimation.h"
#include "display/MultiStateControl.h"
#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextLine.h"
#include "support/Box.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ink {
namespace {

// A value as compact JSON text, which compares and prints plainly.
std::string json(const QJsonValue& value)
{
    // A JSON document holds an array or an object at its top, not a bare number or string, so the
    // value is wrapped in an array of one and the two outer brackets are cut off again:
    // [[0,0,8,6]] becomes [0,0,8,6].
    const QByteArray text = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

// The test framework builds a new fixture for each test, so fields and providers registered in one
// test go to a dumper of its own.
class TreeDumpTest : public ::testing::Test {
protected:
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    TreeDump treeDump;
};

TEST_F(TreeDumpTest, NodeFieldsWithBoundsInStageCoordinates)
{
    auto page = addBox(*stage, "page", QRectF(0, 0, 100, 50));
    page->setPosition(10, 20);
    page->setScale(2);
    page->setAlpha(0.5);
    auto button = addBox(*page, "button", QRectF(0, 0, 10, 10));
    button->setPosition(5, 5);
    // The turn takes the button's 10 x 10 square to x -10..0, y 0..10. Its position moves that to
    // -5..5, 5..15 in the page; the page's scale gives -10..10, 10..30, and the page's position
    // 0..20, 30..50 on the stage.
    button->setRotation(90);
    auto hidden = addBox(*page, "hidden", QRectF(0, 0, 500, 500));
    hidden->setVisible(false);

    const QJsonObject dump = treeDump.dump(*stage);
    const QJsonObject root = dump["stage"].toObject();
    EXPECT_EQ(root["name"], "stage");
    EXPECT_EQ(root["kind"], "stage");
    // With no provider set, the state is present as an empty object.
    EXPECT_EQ(dump["state"], QJsonObject());

    const QJsonObject pageDump = root["children"].toArray().at(0).toObject();
    EXPECT_EQ(pageDump["name"], "page");
    EXPECT_EQ(pageDump["kind"], "container");
    EXPECT_EQ(pageDump["visible"], true);
    EXPECT_EQ(pageDump["x"], 10);
    EXPECT_EQ(pageDump["y"], 20);
    EXPECT_EQ(pageDump["scaleX"], 2);
    EXPECT_EQ(pageDump["scaleY"], 2);
    EXPECT_EQ(pageDump["rotation"], 0);
    EXPECT_EQ(pageDump["alpha"], 0.5);
    // The page's own 200 x 100 and the turned button, which reaches out to x = 0; the hidden
    // child's 1000 x 1000 is left out.
    EXPECT_EQ(json(pageDump["bounds"]), "[0,20,210,100]");

    const QJsonArray children = pageDump["children"].toArray();
    // The hidden child adds nothing to the page's bounds but is still listed, with its visible
    // flag false.
    ASSERT_EQ(children.size(), 2);
    const QJsonObject buttonDump = children.at(0).toObject();
    EXPECT_EQ(buttonDump["rotation"], 90);
    // Rotated a quarter turn clockwise about (5, 5) in the page, then scaled by 2 and moved.
    EXPECT_EQ(json(buttonDump["bounds"]), "[0,30,20,20]");
    EXPECT_EQ(buttonDump["children"], QJsonArray());
    EXPECT_EQ(children.at(1).toObject()["visible"], false);
}

TEST_F(TreeDumpTest, NodeShowingNothingHasNullBounds)
{
    // A plain node without children draws nothing. Its bounds are null rather than a rectangle of
    // zeros, so a reader can tell it from something placed at the origin.
    auto empty = std::make_shared<Node>();
    stage->addChild(empty);
    EXPECT_TRUE(treeDump.dumpNode(*empty)["bounds"].isNull());
}

TEST_F(TreeDumpTest, TextFieldsAndTextLinesAddTheirText)
{
    TextField field;
    field.setText(QStringLiteral("مرحبا"));
    const QJsonObject dump = treeDump.dumpNode(field);
    EXPECT_EQ(dump["kind"], "textField");
    EXPECT_EQ(dump["text"], QStringLiteral("مرحبا"));
    const TextLine line(QStringLiteral("one line"), 20, TextDirection::LeftToRight);
    EXPECT_EQ(treeDump.dumpNode(line)["kind"], "textLine");
    EXPECT_EQ(treeDump.dumpNode(line)["text"], "one line");
    // For other classes the key is absent, not null or an empty string.
    EXPECT_FALSE(treeDump.dumpNode(Box("box")).contains("text"));
}

TEST_F(TreeDumpTest, FrameAnimationsAndMultiStateControlsAddTheirFrameAndLabel)
{
    FrameAnimation animation(10);
    animation.addLabel(QStringLiteral("open"), 4);
    EXPECT_EQ(treeDump.dumpNode(animation)["frame"], 1);
    // Frames count from 1 and the only label starts at frame 4, so no label applies yet.
    EXPECT_TRUE(treeDump.dumpNode(animation)["label"].isNull());
    animation.gotoAndStop(6);
    EXPECT_EQ(treeDump.dumpNode(animation)["frame"], 6);
    // A label holds from its frame until a later one takes over: frame 6 still reports the label
    // set at 4.
    EXPECT_EQ(treeDump.dumpNode(animation)["label"], "open");

    MultiStateControl control;
    // Frame 0 stands for a control without states. Added states are numbered from 1, so state 2
    // below is the second one added.
    EXPECT_EQ(treeDump.dumpNode(control)["frame"], 0);
    EXPECT_TRUE(treeDump.dumpNode(control)["label"].isNull());
    control.addState(QStringLiteral("newComic"), std::make_shared<Node>());
    control.addState(QStringLiteral("editing"), std::make_shared<Node>());
    control.gotoState(2);
    EXPECT_EQ(treeDump.dumpNode(control)["frame"], 2);
    EXPECT_EQ(treeDump.dumpNode(control)["label"], "editing");
    EXPECT_FALSE(treeDump.dumpNode(Box("box")).contains("frame"));
}

TEST_F(TreeDumpTest, HiddenNodesAndTheirDescendantsShowNothing)
{
    auto page = addBox(*stage, "page", QRectF(0, 0, 100, 50));
    auto button = addBox(*page, "button", QRectF(0, 0, 10, 10));
    // Only the page is hidden; the button's own flag is left alone. Its bounds must still be null,
    // even when it is dumped by itself, so the dump has to take the ancestors into account.
    page->setVisible(false);
    const QJsonObject dump = treeDump.dump(*stage);
    const QJsonObject pageDump = dump["stage"]["children"][0].toObject();
    EXPECT_TRUE(pageDump["bounds"].isNull());
    EXPECT_TRUE(pageDump["children"][0]["bounds"].isNull());
    EXPECT_TRUE(treeDump.dumpNode(*button)["bounds"].isNull());
}

TEST_F(TreeDumpTest, PicturesAddTheirRasterSummary)
{
    auto raster = Raster::create(20, 10, Transparency::Opaque);
    // The fill is the only part that is not white, so nonWhite repeats its x, y, width and height.
    // The expected text has its keys in alphabetical order because QJsonObject keeps them sorted.
    raster->fill(QRect(4, 2, 3, 5), 0xFF000000);
    Picture picture(raster, Smoothing::On);
    EXPECT_EQ(json(treeDump.dumpNode(picture)["raster"]), R"({"height":10,"nonWhite":[4,2,3,5],"width":20})");
}

TEST_F(TreeDumpTest, AddedFieldsApplyToTheirClassAndItsSubclassesOnly)
{
    // A subclass with no fields registered for it, to show that those of its base class reach it.
    class Special : public Box {
    public:
        Special()
            : Box(QStringLiteral("special"))
        {
        }
    };
    treeDump.addFields<Box>([](const Box& box, QJsonObject& out) { out["box"] = box.name(); });
    EXPECT_EQ(treeDump.dumpNode(Special())["box"], "special");
    EXPECT_EQ(treeDump.dumpNode(Box("plain"))["box"], "plain");
    // Reading a missing key gives an undefined value, which is not a string, so this holds when
    // the function was not run for a plain node.
    EXPECT_FALSE(treeDump.dumpNode(Node())["box"].isString());
}

TEST_F(TreeDumpTest, StateComesFromTheProvider)
{
    treeDump.setStateProvider([] {
        return QJsonObject { { "pageMode", true }, { "panelIs", QJsonValue() } };
    });
    const QJsonObject state = treeDump.dump(*stage)["state"].toObject();
    EXPECT_EQ(state["pageMode"], true);
    // Both checks are needed: a null value must stay in the object as a key, not be dropped.
    EXPECT_TRUE(state.contains("panelIs"));
    EXPECT_TRUE(state["panelIs"].isNull());
}

TEST_F(TreeDumpTest, ReferencesAreNamePathsOrNull)
{
    auto strip = addBox(*stage, "stripA");
    auto panel = addBox(*strip, "panel2");
    EXPECT_TRUE(TreeDump::reference(nullptr).isNull());
    // The path joins the names with slashes and leaves out the stage's own.
    EXPECT_EQ(TreeDump::reference(panel.get()), "stripA/panel2");
    // The local pointer keeps the panel alive after its removal; with no parent left, the path is
    // just its own name.
    strip->removeChild(panel.get()); // a discarded panel still has a name
    EXPECT_EQ(TreeDump::reference(panel.get()), "panel2");
}

TEST(TreeDumpRaster, NonWhiteIsWhatDoesNotLookWhiteOnPaper)
{
    struct Case {
        const char* name;
        QImage::Format format;
        std::vector<std::pair<QPoint, QRgb>> pixels;
        const char* nonWhite;
    };
    // The rectangle is the smallest one around all pixels that differ from white once laid over
    // white paper, and all zeros if there are none. Pixels at (0, 5) and (7, 1) span x 0 to 7 and
    // y 1 to 5, hence [0,1,8,5]. One unit off white counts. A fully transparent black pixel shows
    // only paper, while red at alpha 16 lowers green and blue to about 239 and is found.
    const Case cases[] = {
        { "all white", QImage::Format_RGB32, {}, "[0,0,0,0]" },
        { "one black pixel", QImage::Format_RGB32, { { { 3, 4 }, 0xFF000000 } }, "[3,4,1,1]" },
        { "two corners", QImage::Format_RGB32, { { { 0, 5 }, 0xFFFFFFFE }, { { 7, 1 }, 0xFF808080 } },
            "[0,1,8,5]" },
        { "transparent", QImage::Format_ARGB32, { { { 2, 2 }, 0x00000000 } }, "[0,0,0,0]" },
        { "faint red", QImage::Format_ARGB32, { { { 6, 0 }, 0x10FF0000 } }, "[6,0,1,1]" },
    };
    for (const Case& c : cases) {
        QImage image(8, 6, c.format);
        // A new QImage has uninitialized pixels, so all are set to opaque white before the case's
        // own are written.
        image.fill(0xFFFFFFFF);
        for (const auto& [at, color] : c.pixels)
            image.setPixel(at, color);
        const QJsonObject fields = TreeDump::rasterFields(image);
        EXPECT_EQ(fields["width"], 8) << c.name;
        EXPECT_EQ(fields["height"], 6) << c.name;
        EXPECT_EQ(json(fields["nonWhite"]), c.nonWhite) << c.name;
    }
}

} // namespace
} // namespace ink
