/*
 * Drives captions through the editor with pointer, key and clock events, from the tap that adds
 * one to typing, dragging, erasing and restoring. A test focuses a panel, taps the tool bar's
 * caption field and types; the field takes the keys while the text and the caret appear in a
 * caption, a child node of the panel. The tool bar is reached through the current panel, so
 * focusing comes first. The clock is advanced by hand, and focus() and goPage() use it to wait out
 * the change of view.
 */
#include "panel/Caption.h"

#include "EditorFixture.h"
#include "display/SvgArt.h"
#include "display/TextField.h"
#include "display/TextLine.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/tools/PencilTool.h"
#include "shell/CaptionWriter.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "smooth/Canvas.h"

namespace ink {
namespace {

// Looks for the area of the pixels that differ from white; an empty area means that nothing has
// been drawn.
bool isWhite(const Raster& raster)
{
    return raster.colorBounds(0xFFFFFF, 0xFFFFFF, ColorMatch::Differs).isEmpty();
}

// Captions typed onto focused panels through the tool bar's caption field, as a user does.
class CaptionTest : public EditorFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    void focus(const PanelCanvas& panel)
    {
        // The clock then runs through the whole focusing time, so that later taps do not land
        // while the view is still changing.
        tap(panel);
        clock.advance(PanelFocus::durationMs);
    }
    void goPage()
    {
        tap(*bar().goPageButton);
        clock.advance(PanelFocus::durationMs);
    }
    // Looked up afresh at each call, because the bar belongs to the strip of the current panel.
    // panelIs is dereferenced unchecked, so a panel must have been focused before.
    ToolBar& bar() const { return *editor->editorScreen().stripOf(*editor->state().panelIs)->buttons; }
    void choose(ToolId tool)
    {
        // Picks a tool as a user would: a tap on the button of the tool in use, then one on the
        // button wanted.
        ToolList& list = *bar().buttonsList;
        tap(*list.button(list.currentLabel()));
        tap(*list.button(toolName(tool)));
    }
    // A tap on the caption field, then the text typed.
    std::shared_ptr<ArabicTextBox> write(const QString& text)
    {
        tap(*bar().textFiled);
        stage->typeText(text);
        return editor->state().lastArabicTextBox;
    }
    // The cast is unchecked. The lines come first among the children and the caret after them, so
    // the index must stay within the lines.
    static const TextLine& line(const Node& caption, int index = 0)
    {
        return static_cast<const TextLine&>(*caption.children()[std::size_t(index)]);
    }
    // Presses on the caption's first line and moves the pointer by the offset, in the caption's
    // panel's units.
    void dragBy(const Node& caption, QPointF offset)
    {
        // The offset is added in the panel's own coordinates and turned back into global ones, so
        // a test can use the same numbers whether the panel is scaled or turned.
        const QPointF at = centreOf(*caption.children().front());
        const Node& panel = *caption.parent();
        const QPointF to = panel.localToGlobal(panel.globalToLocal(at) + offset);
        stage->pointerDown(at);
        stage->pointerMove(to);
        stage->pointerUp(to);
    }
};

TEST_F(CaptionTest, TheFirstTapAddsAnEmptyCaptionAndTypingLaysItOutInTheColourOfTheTap)
{
    const auto panel = editor->editorScreen().stripC->panel2;
    focus(*panel);
    editor->state().colorIs = 0x3C4DB7;
    tap(*bar().textFiled);
    const auto caption = editor->state().lastArabicTextBox;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->parent(), panel.get());
    EXPECT_EQ(panel->children().back(), caption);
    EXPECT_EQ(caption->name(), "text");
    EXPECT_EQ(caption->text(), QString());
    // The field turns invisible but keeps the focus, so it still receives the keys and the caption
    // shows the result.
    EXPECT_EQ(bar().textFiled->alpha(), 0);
    EXPECT_FALSE(bar().captionFieldFace->isVisible());
    EXPECT_EQ(stage->focus(), bar().textFiled.get());

    stage->typeText(QStringLiteral("abc"));
    EXPECT_EQ(caption->text(), "abc");
    ASSERT_EQ(caption->children().size(), 2u);
    EXPECT_EQ(line(*caption).text(), "abc");
    EXPECT_EQ(caption->children()[1]->name(), "caret");
    EXPECT_EQ(line(*caption).x(), -line(*caption).lineWidth() / 2) << "centred on the origin";
    EXPECT_EQ(line(*caption).color(), QColor::fromRgb(0x3C4DB7));
    EXPECT_EQ(caption->y(), CaptionWriter::captionY);
    EXPECT_NEAR(caption->x(), 0.475 * HalfPanel::panelWidth, 1e-9);
    EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << "captions are never painted into the picture";
}

// What a page can hold and a stored comic reads back whole: so many characters a caption, so many
// captions a panel; taps beyond the last add none.
TEST_F(CaptionTest, TypingStopsAtTheLimitsThatAStoredComicReadsBackWhole)
{
    const auto panel = editor->editorScreen().stripB->panel1;
    focus(*panel);
    const auto caption = write(QString(Caption::maxTypedLength + 20, u'x'));
    EXPECT_EQ(caption->text().size(), Caption::maxTypedLength);
    // write() added the first caption, so the loop's taps bring the total asked for to maxPerPanel
    // + 5, five more than may be kept.
    for (std::size_t added = 1; added < Caption::maxPerPanel + 5; ++added)
        tap(*bar().textFiled);
    EXPECT_EQ(panel->captions().size(), Caption::maxPerPanel);
}

TEST_F(CaptionTest, ArabicTypedFromItsFirstLetterReadsRightToLeft)
{
    focus(*editor->editorScreen().stripA->panel3);
    const QString alefLamSpaceBeh = QString::fromUtf16(u"\u0627\u0644 \u0628");
    const auto arabic = write(alefLamSpaceBeh);
    EXPECT_EQ(line(*arabic).direction(), TextDirection::RightToLeft);
    // The very first character decides the direction, not the first letter: a leading space makes
    // the same Arabic text left to right.
    const auto spaced = write(QStringLiteral(" ") + alefLamSpaceBeh);
    EXPECT_EQ(line(*spaced).direction(), TextDirection::LeftToRight);
    EXPECT_EQ(arabic->text(), alefLamSpaceBeh) << "typing after the second tap changes only the second";
}

TEST_F(CaptionTest, BoxWidthAndPlaceFollowTheStripAndThePanel)
{
    struct Case {
        std::shared_ptr<PanelCanvas> panel;
        double boxWidth;
        double x;
    };
    const EditorScreen& screen = editor->editorScreen();
    const Case cases[] {
        { screen.stripA->panel2, 200, 0.475 * HalfPanel::panelWidth },
        { screen.stripB->panel1, 400, 0.95 * FullPanel::panelHeight }, // turned: the width is its height
        { screen.stripC->panel3, 400, 0.475 * HalfPanel::panelWidth },
    };
    for (const Case& c : cases) {
        focus(*c.panel);
        const auto caption = write(QStringLiteral("caption"));
        EXPECT_EQ(caption->boxWidth(), c.boxWidth) << c.panel->name().toStdString();
        EXPECT_NEAR(caption->x(), c.x, 1e-6) << c.panel->name().toStdString();
        goPage();
    }
}

// The caption's ends stay between x 0 and the strip's base width, its origin between y -12 and the
// base height less its height less 12; a caption too wide for it stays at the left edge.
TEST_F(CaptionTest, ADraggedCaptionKeepsInsideItsStripsBase)
{
    struct Case {
        std::shared_ptr<PanelCanvas> panel;
        double base;
    };
    const EditorScreen& screen = editor->editorScreen();
    for (const Case& c : { Case { screen.stripA->panel2, 242 }, Case { screen.stripB->panel1, 510 } }) {
        focus(*c.panel);
        const auto caption = write(QStringLiteral("Ink and paper"));
        // Dragging moves the box without resizing it, so one measurement serves both corners. x is
        // the middle of the caption, hence the half widths: a box 100 wide and 40 high on a base
        // of 242 would stop at x 50 and 192, and at y -12 and 262 - 40 - 12 = 210.
        const QRectF box = caption->bounds(c.panel.get());
        dragBy(*caption, { -2000, -2000 });
        EXPECT_NEAR(caption->x(), box.width() / 2, 1e-9);
        EXPECT_NEAR(caption->y(), -12, 1e-9);
        dragBy(*caption, { 2000, 2000 });
        EXPECT_NEAR(caption->x(), c.base - box.width() / 2, 1e-9);
        EXPECT_NEAR(caption->y(), 262 - box.height() - 12, 1e-9);
        goPage();
    }
    focus(*screen.stripA->panel3);
    const auto tall = write(QString(QStringLiteral("Towering ")).repeated(40));
    // Checks the setup: the text has to be taller than the base. A height of 300 would put the
    // lower stop at 262 - 300 - 12 = -50, above the upper one, and then -12 wins.
    ASSERT_GT(tall->bounds(screen.stripA->panel3.get()).height(), 262);
    dragBy(*tall, { 0, 100 });
    EXPECT_NEAR(tall->y(), -12, 1e-9);
}

TEST_F(CaptionTest, TheEraserRemovesACaptionTheBrushDragsItAndOnThePageItIsThePanel)
{
    const auto panel = editor->editorScreen().stripA->panel2;
    focus(*panel);
    const auto kept = write(QStringLiteral("kept"));
    const auto erased = write(QStringLiteral("gone"));
    dragBy(*erased, { 0, 80 }); // apart from the first
    ASSERT_NEAR(erased->y(), CaptionWriter::captionY + 80, 1e-9);

    dragBy(*kept, { 30, 0 }); // the brush: a drag, no stroke
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
    EXPECT_NE(kept->x(), 0.475 * HalfPanel::panelWidth);

    choose(ToolId::Eraser);
    tap(*erased->children().front());
    EXPECT_EQ(erased->parent(), nullptr);
    EXPECT_EQ(kept->parent(), panel.get());
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));

    goPage();
    tap(centreOf(*kept));
    EXPECT_EQ(editor->state().panelIs, panel);
    EXPECT_FALSE(editor->state().pageMode) << "the press on the caption focused its panel";
}

TEST_F(CaptionTest, CaptionsStayAboveThePencilLayerAndOutsideTheHistory)
{
    const auto panel = editor->editorScreen().stripC->panel3;
    focus(*panel);
    const std::vector<std::shared_ptr<ArabicTextBox>> captions { write(QStringLiteral("one")),
        write(QStringLiteral("two")), write(QStringLiteral("three")) };
    choose(ToolId::Pencil);
    // The pencil's layer is itself a child of the panel, and the captions must follow directly
    // above it in the order they were typed.
    const int layer
        = panel->childIndex(panel->tool<PencilTool>(ToolId::Pencil).pencilCanvas().container().get());
    ASSERT_GE(layer, 0);
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(panel->childIndex(captions[i].get()), layer + 1 + int(i));
    // All three were typed at the same place, so a press reaches the top one; dragging it away
    // uncovers the next.
    for (auto caption = captions.rbegin(); caption != captions.rend(); ++caption) { // the top one first
        dragBy(**caption, { 0, 60 });
        EXPECT_NEAR((*caption)->y(), CaptionWriter::captionY + 60, 1e-9) << (*caption)->text().toStdString();
    }

    tap(*bar().mList->childByName(QStringLiteral("face")));
    tap(*bar().mList->unDoButton);
    EXPECT_EQ(panel->captions().size(), 3u) << "undo leaves the captions";
}

TEST_F(CaptionTest, StoredCaptionsComeBackFreeInWideBoxesAndTakeNoPointerOnThePage)
{
    const auto panel = editor->editorScreen().stripA->panel2;
    // Each entry is x, y, colour and text. The second has no text, and so comes back as a caption
    // without lines.
    panel->restoreCaptions({ { 20, 30, 0xED1C24, QStringLiteral("first") }, { 40, 50, 0, QString() } });
    const auto captions = panel->captions();
    ASSERT_EQ(captions.size(), 2u);
    const auto& first = static_cast<const Caption&>(*captions[0]);
    EXPECT_EQ(first.boxWidth(), Caption::storedBoxWidth);
    EXPECT_EQ(first.text(), "first");
    EXPECT_EQ(line(first).color(), QColor::fromRgb(0xED1C24)) << "the colour before the text";
    EXPECT_EQ(QPointF(first.x(), first.y()), QPointF(20, 30));
    EXPECT_FALSE(first.dragBounds().has_value());
    EXPECT_TRUE(captions[1]->children().empty());
    // The panel is hit, not the caption, so on the page a stored caption does not get in the way
    // of a press.
    EXPECT_EQ(stage->hitTest(centreOf(first)), panel);

    focus(*panel);
    dragBy(first, { -400, 0 }); // free: out of the panel
    EXPECT_LT(first.x(), 0);
}

TEST_F(CaptionTest, BackOnThePageTypingReachesNoCaption)
{
    focus(*editor->editorScreen().stripB->panel1);
    const auto caption = write(QStringLiteral("done"));
    goPage();
    // Leaving the panel takes the focus off the field, and with it the way for typed text to reach
    // the caption.
    EXPECT_EQ(stage->focus(), nullptr);
    stage->typeText(QStringLiteral("more"));
    EXPECT_EQ(caption->text(), "done");
}

// While the field has the focus, the caption shows where typing goes; a press on the panel or on the
// tool bar takes the focus off the field, so tool keys are tools again.
TEST_F(CaptionTest, APressOffTheFieldEndsTheTypingAndTheCaretGoes)
{
    const auto panel = editor->editorScreen().stripB->panel1;
    focus(*panel);
    const auto caption = write(QStringLiteral("abc"));
    EXPECT_EQ(caption->caret(), 3);
    ASSERT_NE(caption->childByName(QStringLiteral("caret")), nullptr);
    // The key moves the field's caret; the caption takes it over with the next frame, so the clock
    // has to advance before the check.
    stage->keyDown(Qt::Key_Left, Qt::NoModifier);
    clock.advance(20); // a frame
    EXPECT_EQ(caption->caret(), 2) << "the caret follows the field's";

    const QPointF paper = panel->localToGlobal({ 300, 200 });
    stage->pointerDown(paper);
    stage->pointerUp(paper);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(caption->caret(), std::nullopt);
    EXPECT_EQ(caption->childByName(QStringLiteral("caret")), nullptr);
    // The key comes with its text, so a field still in focus would have typed an e; without that
    // focus it picks the eraser.
    stage->keyDown(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    EXPECT_EQ(caption->text(), "abc");
    EXPECT_EQ(bar().activeToolId(), ToolId::Eraser);

    const auto second = write(QStringLiteral("de"));
    EXPECT_EQ(second->caret(), 2);
    EXPECT_EQ(caption->caret(), std::nullopt) << "one caret, on the caption being typed";
    // A press on the bar ends the typing as one on the panel does. The eraser is the tool in use
    // by now, so the brush picked below is a real change.
    tap(*bar().colorPlate->useColor);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(second->caret(), std::nullopt);
    stage->keyDown(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(second->text(), "de");
    EXPECT_EQ(bar().activeToolId(), ToolId::Brush);
}

} // namespace
} // namespace ink
