#include "panel/PanelFixture.h"
#include "shell/EditMenu.h"

namespace ink {
namespace {

// The commit at the end of a gesture and the history snapshot it takes when a mark was drawn.
class PanelCommitTest : public PanelFixture {
protected:
    void undo()
    {
        EditMenu& menu = *static_cast<Strip*>(editor->state().panelIs->parent())->buttons->mList;
        tap(*menu.childByName(QStringLiteral("face")));
        tap(*menu.unDoButton);
    }
};

TEST_F(PanelCommitTest, AStrokeIsCommittedWithASnapshotAndThreeUndosBringBackWhite)
{
    const auto panel = widePanel();
    focus(*panel);
    ASSERT_EQ(editor->history().clipboard().size(), 1u); // the picture at focus
    drag(*panel, line({ 100, 60 }, { 6, 3 }, 40));
    stage->pointerUp(panel->localToGlobal({ 340, 180 }));

    EXPECT_FALSE(isWhite(*panel->canvasBitmap));
    EXPECT_EQ(editor->history().clipboard().size(), 2u);
    EXPECT_EQ(toolName(editor->state().lastBrush), "brushButton");
    EXPECT_FALSE(panel->clipboardCopy);
    for (int i = 0; i < 3; ++i)
        undo();
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
}

TEST_F(PanelCommitTest, ATapWithoutAMarkKeepsTheSnapshotDueForTheNextMark)
{
    const auto panel = halfPanel();
    focus(*panel);
    drag(*panel, line({ 100, 60 }, { 6, 3 }, 2));
    stage->pointerUp(panel->localToGlobal({ 106, 63 }));
    EXPECT_EQ(editor->history().clipboard().size(), 1u);
    EXPECT_TRUE(panel->clipboardCopy);

    drag(*panel, line({ 40, 60 }, { 5, 4 }, 12));
    stage->pointerUp(panel->localToGlobal({ 95, 104 }));
    EXPECT_EQ(editor->history().clipboard().size(), 2u) << "one snapshot for the one mark";
    EXPECT_FALSE(panel->clipboardCopy);
}

TEST_F(PanelCommitTest, APressInPageModeLeavesTheSnapshotDueUntilAMarkInFocusMode)
{
    const auto panel = halfPanel();
    focus(*panel); // the focusing press went through the brush in page mode
    EXPECT_TRUE(panel->clipboardCopy);
    EXPECT_EQ(editor->history().clipboard().size(), 1u);
}

} // namespace
} // namespace ink
