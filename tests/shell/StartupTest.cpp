/*
 * Follows the start from the splash to the editor screen, then checks the state, the controls and
 * the drawing that the editor begins with. startEditor() stops with the splash showing and its
 * timer pending, while openEditor() goes on to the editor screen. The splash has two separate
 * ends: its animation counts frames and removes itself, and the timer changes the screen. Tests
 * that look at the page itself use openEditorSeenHelp(), so that the help does not lie over it.
 */
#include "EditorFixture.h"
#include "display/FrameAnimation.h"
#include "display/Renderer.h"
#include "display/SvgArt.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/HelpOverlay.h"
#include "shell/SplashScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <functional>

namespace ink {
namespace {

// The parameter is the share handed to startEditor(), which fixes a delay that is otherwise
// random.
class SplashTimer : public EditorFixture, public ::testing::WithParamInterface<double> { };

TEST_P(SplashTimer, EditorScreenComesAfter1300MsPlusTheRandomShareOf300)
{
    const double r = GetParam();
    startEditor(r);
    // With 1300 and 300 ms, a share of 0.25 gives 1300 + 75 = 1375 ms, so the splash must still be
    // there at 1374.5.
    const double due = EditorRoot::splashMs + r * EditorRoot::splashRandomMs;
    clock.advanceTo(due - 0.5);
    EXPECT_EQ(editor->screen(), EditorRoot::Screen::Splash);
    EXPECT_NE(editor->childByName(QStringLiteral("splashScreen")), nullptr);
    EXPECT_TRUE(clock.isPending(editor->state().splashScreenUint));

    // The due time itself already counts: the timer has fired and the splash has left the tree.
    clock.advanceTo(due);
    EXPECT_EQ(editor->screen(), EditorRoot::Screen::Editor);
    EXPECT_EQ(editor->childByName(QStringLiteral("splashScreen")), nullptr);
    EXPECT_FALSE(clock.isPending(editor->state().splashScreenUint));
}

INSTANTIATE_TEST_SUITE_P(RandomShares, SplashTimer, ::testing::Values(0.0, 0.25, 0.999));

TEST_F(EditorFixture, SplashAnimationStopsOnItsFortiethFrameAndRemovesItself)
{
    startEditor();
    auto splash
        = std::dynamic_pointer_cast<SplashScreen>(editor->childByName(QStringLiteral("splashScreen")));
    ASSERT_NE(splash, nullptr);
    // A reference of its own, because the animation leaves the splash on its last frame and is
    // still examined after that.
    const std::shared_ptr<FrameAnimation> animation = splash->animation;
    // The animation starts on frame 1, so animationFrames - 2 steps reach the last frame but one,
    // 39 of 40.
    clock.runFrames(SplashScreen::animationFrames - 2);
    EXPECT_EQ(animation->currentFrame(), SplashScreen::animationFrames - 1);
    EXPECT_EQ(animation->parent(), splash.get());

    clock.runFrames(1);
    EXPECT_EQ(animation->currentFrame(), SplashScreen::animationFrames);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->parent(), nullptr);
    EXPECT_EQ(editor->screen(), EditorRoot::Screen::Splash); // the resting splash stays until the timer
}

TEST_F(EditorFixture, EditorScreenStartsWithItsLayoutsControlsAndState)
{
    openEditor();
    for (const Strip* strip : { editor->editorScreen().stripA.get(), editor->editorScreen().stripC.get() }) {
        EXPECT_EQ(strip->layout(), Strip::Layout::Two);
        EXPECT_EQ(strip->panel1, nullptr);
        // These assertions end the test on a null panel, because the names are read through the
        // pointers next.
        ASSERT_NE(strip->panel2, nullptr);
        ASSERT_NE(strip->panel3, nullptr);
        EXPECT_EQ(strip->panel2->name(), "panel2");
        EXPECT_EQ(strip->panel3->name(), "panel3");
    }
    EXPECT_EQ(editor->editorScreen().stripB->layout(), Strip::Layout::One);
    ASSERT_NE(editor->editorScreen().stripB->panel1, nullptr);
    EXPECT_EQ(editor->editorScreen().stripB->panel2, nullptr);

    const auto controls = editor->editorScreen().pageControls();
    ASSERT_EQ(controls.size(), 13u);
    for (const NodePtr& control : controls) {
        EXPECT_TRUE(control->isVisible()) << control->name().toStdString();
        // Being attached to the stage is checked apart from the visible flag.
        EXPECT_EQ(control->stage(), stage.get()) << control->name().toStdString();
    }
    for (const Strip* strip : editor->editorScreen().strips())
        EXPECT_FALSE(strip->buttons->isVisible());

    // stateJson() leaves it to the caller how a node is written. Here a node becomes its name and
    // a null pointer JSON null, so panelIs and bitmapCanvasIs can be compared as plain values.
    const QJsonObject state = editor->stateJson(
        [](const Node* node) { return node ? QJsonValue(node->name()) : QJsonValue(QJsonValue::Null); });
    EXPECT_EQ(state["pageMode"], true);
    EXPECT_EQ(state["ready"], true);
    EXPECT_EQ(state["brush"], true);
    EXPECT_EQ(state["colorIs"], 0);
    EXPECT_EQ(state["panelIs"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(state["lastBrush"], "brushButton");
    EXPECT_EQ(state["clipboard"], 0);
    EXPECT_EQ(state["clipboardIndex"], 0);
    EXPECT_EQ(state["trimclipboard"], false);
    EXPECT_EQ(state["clipboardMax"], 3);
    EXPECT_EQ(state["bitmapCanvasIs"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(state["galleryArray"], QJsonArray());
}

TEST_F(EditorFixture, BannerIsShownOnceWithTheConfiguredAdUnit)
{
    openEditor();
    // Compares the whole list of native calls, so a second banner or another kind of call during
    // the start fails as well.
    EXPECT_EQ(native.calls(), QStringList { QStringLiteral("banner|") + QString::fromLatin1(adUnit) });
}

TEST_F(EditorFixture, PageLiesInItsAreaAndNothingOfTheEditorCoversTheBannerStrip)
{
    openEditorSeenHelp();
    const QRectF page = EditorScreen::pageRect;
    for (const Strip* strip : editor->editorScreen().strips()) {
        for (const auto& panel : strip->panels())
            EXPECT_TRUE(page.contains(panel->bounds(nullptr))) << strip->name().toStdString();
    }
    constexpr double bannerTop = Stage::designHeight - 100;
    // A control may touch the banner's upper edge but not cross it.
    for (const NodePtr& control : editor->editorScreen().pageControls())
        EXPECT_LE(control->bounds(nullptr).bottom(), bannerTop) << control->name().toStdString();
}

// Every drawing of both screens and of the overlays is compiled in and parses.
TEST_F(EditorFixture, EveryDrawingLoads)
{
    startEditor();
    // Walks the tree from the given node downwards. It is a std::function because the lambda calls
    // itself through the captured name.
    std::function<void(const Node&)> check = [&](const Node& node) {
        if (const auto* art = dynamic_cast<const SvgArt*>(&node)) {
            EXPECT_TRUE(art->isValid()) << art->source().toStdString();
        }
        for (const NodePtr& child : node.children())
            check(*child);
    };
    // The first pass finds the splash, which is gone by the second. The time between them is the
    // longest the splash can last, so the editor screen is there whatever the random share.
    check(*editor);
    clock.advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
    check(*editor);
}

TEST_F(EditorFixture, PageIsDrawnWhiteWithItsFramesAndControls)
{
    openEditorSeenHelp();
    // One image pixel per stage unit, drawn without a transform, so the bounds below serve
    // directly as pixel positions.
    QImage screen(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_ARGB32_Premultiplied);
    // Starts from black, so white in the middle of the panel must have been painted.
    screen.fill(Qt::black);
    QPainter painter(&screen);
    Renderer::render(painter, *stage, QTransform());
    // The painter has to finish with the image before its pixels are read.
    painter.end();

    const HalfPanel& panel = *editor->editorScreen().stripA->panel2;
    const QRectF rect = panel.bounds(nullptr);
    EXPECT_EQ(screen.pixel(rect.center().toPoint()), qRgb(255, 255, 255)); // white paper
    // qGray() runs from 0 for black to 255 for white. The point is two units inside the left edge,
    // half way down, where the frame's line runs.
    EXPECT_LT(
        qGray(screen.pixel(QPointF(rect.left() + 2, rect.center().y()).toPoint())), 80); // the ink frame
    const QPointF homeIcon = editor->editorScreen().homeButton->bounds(nullptr).topLeft() + QPointF(40, 20);
    EXPECT_NE(screen.pixel(homeIcon.toPoint()), qRgb(255, 255, 255));
}

} // namespace
} // namespace ink
