/*
 * Checks how a focused panel reacts to pinches and drags, with the zoom tool and with another one:
 * the limits of its scale, where it moves and what is left of this back on the page. Tests focus
 * the panel and choose the tool first, then send gestures through the stage at the panel's present
 * centre. Loops over two panels end each round with returnToPage, so that the next panel is
 * focused from the page.
 */
#include "captions/ArabicTextBox.h"
#include "panel/PanelToolFixture.h"
#include "panel/PanelZoom.h"

namespace ink {
namespace {

class ZoomPanTest : public PanelToolFixture {
protected:
    void focusWithZoom(const PanelCanvas& panel)
    {
        focus(panel);
        choose(QStringLiteral("zoomButton"));
    }

    // The result follows the panel's present position and scale, so it has to be asked for again
    // after a pinch or a drag.
    QPointF centreOnStage(const PanelCanvas& panel) const
    {
        return panel.localToGlobal(QPointF(panel.panelSize().width(), panel.panelSize().height()) / 2);
    }

    void pinch(const PanelCanvas& panel, double sx, double sy)
    {
        stage->zoomGesture(sx, sy, centreOnStage(panel));
    }

    // Drags the panel by the offset on the stage and releases where the drag ends.
    void pan(const PanelCanvas& panel, const QPointF& by)
    {
        // Taken once before the press: the panel moves along with the pointer, and a centre worked
        // out during the drag would shift too.
        const QPointF from = centreOnStage(panel);
        stage->pointerDown(from);
        stage->pointerMove(from + by / 2);
        stage->pointerMove(from + by);
        stage->pointerUp(from + by);
    }

    static QPointF position(const Node& node) { return { node.x(), node.y() }; }

    static void expectAt(const PanelCanvas& panel, const QPointF& at, const char* what)
    {
        EXPECT_NEAR(panel.x(), at.x(), 1e-9) << what;
        EXPECT_NEAR(panel.y(), at.y(), 1e-9) << what;
    }
};

TEST_F(ZoomPanTest, APinchScalesThePanelBetweenItsFocusScaleAndFive)
{
    for (const auto& panel : { widePanel(), halfPanel() }) {
        const double smallest = panel->focusScale();
        focusWithZoom(*panel);
        EXPECT_NEAR(panel->scaleX(), smallest, 1e-9) << "the floor is the focus scale";
        // Moves the panel off its place first; otherwise the later return to zX, zY could not be
        // told from never having moved.
        pan(*panel, { 30, 20 });
        const QPointF moved = position(*panel);
        ASSERT_NE(moved, QPointF(panel->zX, panel->zY));

        // Both axes take the factor 2 and the 0.5 is dropped, so the panel keeps its proportions.
        pinch(*panel, 0.5, 2); // the larger factor
        EXPECT_NEAR(panel->scaleX(), smallest * 2, 1e-9);
        EXPECT_NEAR(panel->scaleY(), smallest * 2, 1e-9);
        expectAt(*panel, moved, "scaled about its own origin");
        pinch(*panel, 0.5, 0.5); // exactly back to the floor
        EXPECT_DOUBLE_EQ(panel->scaleX(), smallest);
        expectAt(*panel, { panel->zX, panel->zY }, "snapped back at the floor");

        pan(*panel, { -20, 10 });
        const QPointF movedAgain = position(*panel);
        // Far past the upper limit: the wide panel at 1.61 would reach 16.1. Unlike the floor,
        // this limit leaves the panel where it was dragged.
        pinch(*panel, 10, 10);
        EXPECT_DOUBLE_EQ(panel->scaleX(), PanelZoom::largestScale);
        EXPECT_DOUBLE_EQ(panel->scaleY(), PanelZoom::largestScale);
        expectAt(*panel, movedAgain, "stopped at five in place");
        // 5 * 0.1 is 0.5, under the wide panel's floor of 1.61, so the scale stops at the floor.
        pinch(*panel, 0.1, 0.1); // below the floor
        EXPECT_DOUBLE_EQ(panel->scaleX(), smallest);
        EXPECT_DOUBLE_EQ(panel->scaleY(), smallest);
        expectAt(*panel, { panel->zX, panel->zY }, "snapped back from below");
        returnToPage(*panel);
    }
}

// The panel follows the finger, so only a release away from the last move lands off the panel;
// the strip's stage handler stops the drag all the same.
TEST_F(ZoomPanTest, ADragMovesThePanelUntilTheReleaseEvenOffThePanel)
{
    const auto panel = halfPanel();
    focusWithZoom(*panel);
    const Strip& strip = stripOf(*panel);
    const QPointF start = position(*panel);
    const QPointF from = centreOnStage(*panel);
    const QPointF to = from + QPointF(-30, 50);
    stage->pointerDown(from);
    stage->pointerMove(to);
    // The panel's position is in the strip's coordinates, so both pointer positions are converted
    // before their difference is added to the start.
    expectAt(*panel, start + strip.globalToLocal(to) - strip.globalToLocal(from), "follows the pointer");
    const QPointF offPanel(630, 1130);
    // Guards the fixed point: if a layout change put the panel under it, the test would no longer
    // cover a release off the panel.
    ASSERT_FALSE(panel->contains(stage->hitTest(offPanel).get()));
    stage->pointerUp(offPanel);
    const QPointF released = position(*panel);
    stage->pointerMove(from);
    expectAt(*panel, released, "the drag stopped at the release");
}

// A pinch or a drag on a caption acts on the panel itself.
TEST_F(ZoomPanTest, TheGestureAndTheDragActOnThePanelWhateverChildIsUnderTheFingers)
{
    const auto panel = widePanel();
    focusWithZoom(*panel);
    auto caption = make<ArabicTextBox>(QStringLiteral("caption"), 200);
    caption->setName(QStringLiteral("text"));
    caption->setPosition(150, 100);
    panel->addChild(caption);
    const QPointF onCaption = caption->children().front()->bounds(nullptr).center();
    // Makes sure that the fingers really land on a child of the caption; on the bare panel the
    // test would prove nothing.
    ASSERT_EQ(stage->hitTest(onCaption)->parent(), caption.get());

    stage->zoomGesture(1.5, 1.5, onCaption);
    EXPECT_NEAR(panel->scaleX(), 1.61 * 1.5, 1e-9);
    EXPECT_EQ(caption->scaleX(), 1);

    const QPointF start = position(*panel);
    // The pinch has moved the caption on the stage, so its centre is worked out again.
    const QPointF at = caption->children().front()->bounds(nullptr).center();
    stage->pointerDown(at);
    stage->pointerMove(at + QPointF(40, 0));
    stage->pointerUp(at + QPointF(40, 0));
    EXPECT_NE(position(*panel), start);
    // The caption kept its place within the panel, so the drag moved the panel and not the
    // caption.
    EXPECT_NEAR(caption->x(), 150, 1e-9);
}

TEST_F(ZoomPanTest, WithAnotherToolPinchesAndDragsChangeNothing)
{
    const auto panel = widePanel();
    focus(*panel);
    choose(QStringLiteral("selectionButton"));
    const QPointF start = position(*panel);
    pinch(*panel, 2, 2);
    pan(*panel, { 40, 40 });
    // 1.61 is the scale from focusing alone; a pinch that took effect would have made it 3.22.
    EXPECT_NEAR(panel->scaleX(), 1.61, 1e-9);
    expectAt(*panel, start, "not dragged");
}

TEST_F(ZoomPanTest, TheReturnToThePageRestoresThePagePlacement)
{
    for (const auto& panel : { widePanel(), halfPanel() }) {
        const QRectF onPage = panel->bounds(panel->parent());
        focusWithZoom(*panel);
        pinch(*panel, 2.5, 2.5);
        pan(*panel, { -120, 80 });
        returnToPage(*panel);
        const QRectF back = panel->bounds(panel->parent());
        EXPECT_NEAR(back.x(), onPage.x(), 1e-6) << panel->name().toStdString();
        EXPECT_NEAR(back.y(), onPage.y(), 1e-6);
        EXPECT_NEAR(back.width(), onPage.width(), 1e-6);
        EXPECT_NEAR(back.height(), onPage.height(), 1e-6);
        // Checked separately, since a half turn can leave the bounding rectangle the same.
        EXPECT_EQ(panel->rotation(), 0);
    }
}

} // namespace
} // namespace ink
