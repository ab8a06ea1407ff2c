/*
 * Presses keys on the stage of an open editor and checks that tool letters, Ctrl combinations and
 * Escape have the effect of the matching button or menu entry. The set-up leaves stripA's panel2
 * focused, because the keys act on the focused panel and do nothing on the page. Changes of focus
 * run on a test clock, so a test advances it by PanelFocus::durationMs after a tap or Escape
 * before it sends input that depends on the new focus.
 */
#include "EditorFixture.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/tools/PencilTool.h"
#include "panel/tools/SelectionTool.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "smooth/Canvas.h"

namespace ink {
namespace {

class KeyShortcutsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openEditorSeenHelp();
        panel = editor->editorScreen().stripA->panel2;
        tap(*panel);
        clock.advance(PanelFocus::durationMs);
    }
    ToolBar& bar() const { return *editor->editorScreen().stripA->buttons; }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { stage->keyDown(code, modifiers); }
    // What a committed stroke leaves: new pixels, then the commit's snapshot.
    void stroke(QRgb colour)
    {
        panel->canvasBitmap->fill(QRect(0, 0, 20, 20), colour);
        editor->addToclipboard();
    }
    QRgb corner() const { return panel->canvasBitmap->pixel(5, 5); }

    std::shared_ptr<PanelCanvas> panel;
};

TEST_F(KeyShortcutsTest, EachToolsLetterChoosesItAsItsButtonDoes)
{
    const std::pair<int, ToolId> letters[] { { Qt::Key_E, ToolId::Eraser }, { Qt::Key_M, ToolId::Marker },
        { Qt::Key_P, ToolId::Pencil }, { Qt::Key_F, ToolId::Bucket }, { Qt::Key_S, ToolId::Selection },
        { Qt::Key_Z, ToolId::Zoom }, { Qt::Key_B, ToolId::Brush } };
    tap(*bar().buttonsList->button(bar().activeTool())); // an open list closes too
    for (const auto& [letter, tool] : letters) {
        key(letter);
        EXPECT_EQ(bar().activeToolId(), tool) << toolName(tool).toStdString();
        EXPECT_EQ(editor->state().lastBrush, tool) << "the panel was committed with it";
        EXPECT_FALSE(bar().isMenuOpen());
        // Eraser comes first in the table and clears the flag, so the marker that follows has to
        // set it again.
        EXPECT_EQ(editor->state().brush, tool != ToolId::Eraser);
        // The pencil's canvas container is a child of the panel only while the pencil is chosen,
        // and childIndex is negative without it. F follows P in the table, so that step checks the
        // removal.
        EXPECT_EQ(
            panel->childIndex(panel->tool<PencilTool>(ToolId::Pencil).pencilCanvas().container().get()) >= 0,
            tool == ToolId::Pencil);
    }
}

TEST_F(KeyShortcutsTest, UndoRedoCopyAndPasteGoThroughTheHistoryAsTheEditMenuDoes)
{
    stroke(0xFF112233u);
    stroke(0xFF445566u);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(corner(), 0xFF112233u);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(corner(), 0xFF445566u);
    // The redo above used Ctrl+Shift+Z; another undo gives Ctrl+Y a step to redo as well.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(corner(), 0xFF445566u);

    key(Qt::Key_V, Qt::ControlModifier); // nothing copied: paste's row does not hold
    EXPECT_EQ(editor->history().bitmapCanvasIs(), nullptr);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(editor->history().bitmapCanvasIs(), panel->canvasBitmap);
    // Paste goes to the focused panel, so this one is left before another takes the focus. The
    // copy has to outlast that change.
    key(Qt::Key_Escape);
    clock.advance(PanelFocus::durationMs);
    const auto other = editor->editorScreen().stripC->panel3;
    tap(*other);
    clock.advance(PanelFocus::durationMs);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other->canvasBitmap->pixel(5, 5), 0xFF445566u);
}

TEST_F(KeyShortcutsTest, EscapeGoesBackToThePageAndOnThePageKeysDoNothing)
{
    key(Qt::Key_S);
    // One panel unit covers two picture pixels: the drag from 20 to 60 lifts pixels 40 to 120,
    // which include the (80, 80) read below.
    panel->canvasBitmap->fill(QRect(0, 0, 490, 530), 0xFF123456u);
    stage->pointerDown(panel->localToGlobal({ 20, 20 })); // a block lifted from the picture
    stage->pointerMove(panel->localToGlobal({ 60, 60 }));
    stage->pointerUp(panel->localToGlobal({ 60, 60 }));
    ASSERT_NE(panel->tool<SelectionTool>(ToolId::Selection).selectionContent(), nullptr);
    key(Qt::Key_Escape);
    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_EQ(panel->canvasBitmap->pixel(80, 80), 0xFF123456u) << "the block went back into the picture";
    // Read after Escape has put the block back, as the reference for the last check.
    const QPointF layer(panel->selection->x(), panel->selection->y());
    clock.advance(PanelFocus::durationMs);
    key(Qt::Key_M);
    key(Qt::Key_Escape);
    EXPECT_EQ(bar().activeToolId(), ToolId::Selection);
    EXPECT_TRUE(editor->state().pageMode);
    // The selection's stage handlers went with the page: a press on another panel starts no rectangle.
    stage->pointerDown(centreOf(*editor->editorScreen().stripB->panel1));
    EXPECT_EQ(QPointF(panel->selection->x(), panel->selection->y()), layer);
}

} // namespace
} // namespace ink
