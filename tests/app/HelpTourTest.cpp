/*
 * Plays the help's tour on the fixture's clock and checks what is drawn at the frames it stops at.
 * Drawings are looked up by name below the overlay, where a hidden one counts as absent, so a null
 * result is itself something to test. Each test starts from the tap made in SetUp and only goes
 * forward from there.
 */
#include "app/NodePath.h"
#include "shell/EditorFixture.h"
#include "shell/HelpOverlay.h"

namespace ink {
namespace {

// The help playing its tour from frame 2, as after a release on helpButton.
class HelpTour : public EditorFixture {
protected:
    void SetUp() override
    {
        openEditor();
        tap(*help().helpButton);
    }

    HelpOverlay& help() const { return *editor->help; }
    // The help's drawing of that name, if it is shown.
    NodePtr shown(const char* name) const { return NodePath(QString::fromLatin1(name)).findIn(help()); }
    // Runs just the frames still missing, so targets must come in rising order; from frame 2, a
    // call for frame 2 runs none.
    void playTo(int frame) { clock.runFrames(frame - help().currentFrame()); }
    QPointF tapPoint() const { return shown("helpTap")->bounds(nullptr).center(); }
};

TEST_F(HelpTour, EveryFrameShowsExactlyOneCaptionAndKeepsTheFingerOnTheCard)
{
    const QRectF card = shown("helpCard")->bounds(nullptr);
    for (int frame = 2; frame < HelpOverlay::frameCount; ++frame) {
        playTo(frame);
        ASSERT_EQ(help().currentFrame(), frame);
        int captions = 0;
        // Counting all six names makes a frame without a caption fail just as one with two does.
        for (int scene = 1; scene <= 6; ++scene)
            captions += shown(QStringLiteral("helpCaption%1").arg(scene).toLatin1()) != nullptr;
        EXPECT_EQ(captions, 1) << "frame " << frame;
        EXPECT_TRUE(card.contains(shown("helpFinger")->bounds(nullptr))) << "frame " << frame;
    }
}

TEST_F(HelpTour, UndoSceneTapsTheEditMenuFaceThenTheUndoButtonOfTheOpenMenu)
{
    const int menuCloses = HelpOverlay::undoTap + HelpOverlay::pressFrames;
    // Starting one frame before the tap and ending on the closing frame tests both edges of the
    // half-open span in which the button shows.
    for (int frame = HelpOverlay::editMenuTap - 1; frame <= menuCloses; ++frame) {
        playTo(frame);
        const NodePtr undo = shown("helpUnDoButton");
        EXPECT_EQ(undo != nullptr, frame >= HelpOverlay::editMenuTap && frame < menuCloses)
            << "frame " << frame;
        if (frame >= HelpOverlay::editMenuTap
            && frame < HelpOverlay::editMenuTap + HelpOverlay::pressFrames) {
            EXPECT_TRUE(shown("helpEditMenuFace")->bounds(nullptr).contains(tapPoint())) << "frame " << frame;
        }
        if (frame >= HelpOverlay::undoTap && frame < menuCloses) {
            EXPECT_TRUE(undo->bounds(nullptr).contains(tapPoint())) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace ink
