#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/EditMenu.h"
#include "shell/EditorFixture.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {
namespace {

// The editor past its start, with helpers to focus panels, mark them as a committed stroke does and
// press the edit menu's buttons through the real event delivery.
class History : public EditorFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    void focus(PanelCanvas& panel)
    {
        tap(panel);
        clock.advance(PanelFocus::durationMs);
    }
    void goPage()
    {
        tap(*toolBar().goPageButton);
        clock.advance(PanelFocus::durationMs);
    }
    ToolBar& toolBar() const { return *static_cast<Strip*>(editor->state().panelIs->parent())->buttons; }

    // What a committed stroke leaves behind: new pixels in the focused panel's raster, then the
    // commit's snapshot.
    void stroke(int number)
    {
        editor->state().panelIs->canvasBitmap->fill(
            QRect(12 * number, 12, 10, 10), 0xFF000000u + 0x203040u * number);
        editor->addToclipboard();
    }

    // Opens the edit menu and presses one of its buttons, which closes it again.
    void edit(NodePtr EditMenu::*button)
    {
        EditMenu& menu = *toolBar().mList;
        tap(*menu.childByName(QStringLiteral("face")));
        ASSERT_TRUE(menu.isOpen());
        tap(*(menu.*button));
    }
    void undo() { edit(&EditMenu::unDoButton); }
    void redo() { edit(&EditMenu::doButton); }

    static QImage picture(const PanelCanvas& panel) { return panel.canvasBitmap->image().copy(); }
};

TEST_F(History, FocusTakesOneSnapshotOfThePictureOnThePage)
{
    PanelCanvas& panel = *editor->editorScreen().stripB->panel1;
    panel.canvasBitmap->fill(QRect(0, 0, 30, 30), 0xFF112233u);
    focus(panel);
    ASSERT_EQ(editor->history().clipboard().size(), 1u);
    EXPECT_EQ(editor->history().clipboardIndex(), 0);
    EXPECT_EQ(editor->history().clipboard()[0]->image(), picture(panel));
    EXPECT_EQ(editor->history().clipboard()[0]->size(), panel.canvasBitmap->size());
    // An independent copy: drawing on the panel leaves the snapshot as it was.
    panel.canvasBitmap->fill(QRect(0, 0, 30, 30), 0xFF445566u);
    EXPECT_EQ(editor->history().clipboard()[0]->pixel(5, 5), 0xFF112233u);
}

TEST_F(History, FourStrokesKeepFourSnapshotsAndThreeUndoSteps)
{
    PanelCanvas& panel = *editor->editorScreen().stripA->panel3;
    focus(panel);
    std::vector<QImage> after;
    for (int number = 1; number <= 4; ++number) {
        stroke(number);
        after.push_back(picture(panel));
    }
    ASSERT_EQ(editor->history().clipboard().size(), 4u); // the picture at focus has been dropped
    EXPECT_EQ(editor->history().clipboardIndex(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor->history().clipboard()[i]->image(), after[i]) << i;

    for (int step = 2; step >= 0; --step) {
        undo();
        EXPECT_EQ(editor->history().clipboardIndex(), step);
        EXPECT_EQ(picture(panel), after[step]) << step;
    }
    undo(); // at the oldest: nothing further back
    EXPECT_EQ(editor->history().clipboardIndex(), 0);
    EXPECT_EQ(picture(panel), after[0]);

    for (int step = 1; step <= 3; ++step) {
        redo();
        EXPECT_EQ(picture(panel), after[step]) << step;
    }
    redo(); // at the newest: the newest again
    EXPECT_EQ(editor->history().clipboardIndex(), 3);
    EXPECT_EQ(picture(panel), after[3]);
}

// Faint while there is nothing to act on, and still pressable: an undo at the oldest snapshot
// draws it again.
TEST_F(History, TheEditMenuShowsWhichButtonsHaveSomethingToActOn)
{
    focus(*editor->editorScreen().stripA->panel2);
    EditMenu& menu = *toolBar().mList;
    const auto faces = [&menu] {
        std::vector<double> alpha;
        for (const NodePtr& button : { menu.copyButton, menu.pasteButton, menu.unDoButton, menu.doButton })
            alpha.push_back(button->childByName(QStringLiteral("face"))->alpha());
        return alpha;
    };
    const auto open = [&] { tap(*menu.childByName(QStringLiteral("face"))); };
    constexpr double idle = EditMenu::idleAlpha;

    open();
    EXPECT_EQ(faces(), (std::vector<double> { 1, idle, idle, idle })); // one snapshot, nothing copied
    tap(*menu.unDoButton);
    stroke(1);
    open();
    EXPECT_EQ(faces(), (std::vector<double> { 1, idle, 1, idle }));
    tap(*menu.copyButton);
    undo();
    open();
    EXPECT_EQ(faces(), (std::vector<double> { 1, 1, idle, 1 }));
}

TEST_F(History, AStrokeAfterAnUndoDropsWhatRedoCouldHaveReached)
{
    PanelCanvas& panel = *editor->editorScreen().stripC->panel2;
    focus(panel);
    const QImage atFocus = picture(panel);
    stroke(1);
    undo();
    EXPECT_TRUE(editor->history().trimclipboard());
    stroke(2);
    const QImage afterSecond = picture(panel);
    EXPECT_FALSE(editor->history().trimclipboard());
    ASSERT_EQ(editor->history().clipboard().size(), 2u);
    EXPECT_EQ(editor->history().clipboard()[0]->image(), atFocus);
    EXPECT_EQ(editor->history().clipboard()[1]->image(), afterSecond);
    redo();
    EXPECT_EQ(picture(panel), afterSecond);
}

TEST_F(History, TheReturnToThePageClearsTheHistoryAndReleasesItsSnapshots)
{
    PanelCanvas& panel = *editor->editorScreen().stripA->panel2;
    focus(panel);
    stroke(1);
    undo();
    const RasterPtr held = editor->history().clipboard().front();
    goPage();
    EXPECT_TRUE(editor->history().clipboard().empty());
    EXPECT_EQ(editor->history().clipboardIndex(), 0);
    EXPECT_FALSE(editor->history().trimclipboard());
    EXPECT_TRUE(held->isNull());

    // Refocused, undo cannot go back past the picture at the new focus.
    const QImage atRefocus = picture(panel);
    focus(panel);
    stroke(2);
    undo();
    undo();
    EXPECT_EQ(picture(panel), atRefocus);
}

TEST_F(History, PasteGivesTheCopiedPanelsPresentPictureAndTakesNoSnapshot)
{
    PanelCanvas& source = *editor->editorScreen().stripA->panel2;
    PanelCanvas& target = *editor->editorScreen().stripC->panel3;
    focus(target);
    const QImage targetBefore = picture(target);
    edit(&EditMenu::pasteButton); // nothing copied yet
    EXPECT_EQ(picture(target), targetBefore);
    goPage();

    focus(source);
    stroke(1);
    edit(&EditMenu::copyButton);
    EXPECT_EQ(editor->history().bitmapCanvasIs(), source.canvasBitmap);
    stroke(2); // drawn after the copy: pasted too
    goPage();

    focus(target);
    const std::size_t snapshots = editor->history().clipboard().size();
    edit(&EditMenu::pasteButton);
    EXPECT_EQ(picture(target), picture(source));
    EXPECT_EQ(editor->history().clipboard().size(), snapshots);

    // Undo at the first position takes away only the paste.
    undo();
    EXPECT_EQ(picture(target), targetBefore);
}

TEST_F(History, APanelPastedIntoOneOfAnotherSizeIsCutOrCoversOnlyTheTopLeft)
{
    PanelCanvas& half = *editor->editorScreen().stripA->panel2;
    PanelCanvas& wide = *editor->editorScreen().stripB->panel1;
    half.canvasBitmap->fillAll(0xFF0000FFu);
    wide.canvasBitmap->fillAll(0xFF00FF00u);
    const QSize halfSize = half.canvasBitmap->size();
    const QSize wideSize = wide.canvasBitmap->size();
    ASSERT_LT(halfSize.width(), wideSize.width());

    focus(half);
    edit(&EditMenu::copyButton);
    goPage();
    focus(wide);
    edit(&EditMenu::pasteButton);
    const Raster& pasted = *wide.canvasBitmap;
    EXPECT_EQ(pasted.size(), wideSize);
    EXPECT_EQ(
        pasted.colorBounds(0xFFFFFFFFu, 0xFF0000FFu, ColorMatch::Equals), QRect(QPoint(0, 0), halfSize));
    EXPECT_EQ(pasted.pixel(halfSize.width(), 0), 0xFF00FF00u);

    // The wide one into the half one: cut at its right edge.
    wide.canvasBitmap->fillAll(0xFFFF0000u);
    edit(&EditMenu::copyButton);
    goPage();
    focus(half);
    edit(&EditMenu::pasteButton);
    EXPECT_EQ(half.canvasBitmap->size(), halfSize);
    EXPECT_EQ(half.canvasBitmap->colorBounds(0xFFFFFFFFu, 0xFFFF0000u, ColorMatch::Differs), QRect());
}

TEST_F(History, TheCopyOutlivesItsPanel)
{
    PanelCanvas& source = *editor->editorScreen().stripA->panel2;
    focus(source);
    stroke(1);
    edit(&EditMenu::copyButton);
    const QImage copied = picture(source);
    goPage();
    tap(*editor->editorScreen().goOneButtonStripA); // discards the source panel
    focus(*editor->editorScreen().stripC->panel2);
    edit(&EditMenu::pasteButton);
    EXPECT_EQ(
        editor->editorScreen().stripC->panel2->canvasBitmap->image().copy(QRect(QPoint(0, 0), copied.size())),
        copied);
}

} // namespace
} // namespace ink
