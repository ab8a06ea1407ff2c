/*
 * Checks what the layout buttons do to a strip: the current layout's button changes nothing, the
 * other one swaps in fresh white panels, and a strip with content asks first. Pictures are told
 * apart by pixels, with mark() setting a black one and isWhite() finding whatever differs from
 * white. Alerts go to native, where an answer is either queued before the tap or given while the
 * alert is pending. Further tests cover the buttons' states, a focused panel that loses its strip,
 * and how a new panel is built.
 */
#include "EditorFixture.h"
#include "captions/CaptionName.h"
#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/SvgArt.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {
namespace {

constexpr QRgb white = 0xFFFFFFFF;

// Asks for the bounds of the pixels that differ from white, which are empty if there are none. The
// mask takes in each bit of a pixel, so even 0xFFFEFEFE counts as different.
bool isWhite(const Raster& raster)
{
    return raster.colorBounds(0xFFFFFFFF, white, ColorMatch::Differs).isEmpty();
}

class Layouts : public EditorFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    // Marks every panel of the strip, so that a kept picture can be told from a fresh one.
    static void mark(const Strip& strip)
    {
        for (const auto& panel : strip.panels())
            panel->canvasBitmap->setPixel(10, 10, 0xFF000000);
    }
};

TEST_F(Layouts, TheCurrentLayoutsButtonKeepsThePanelsAndTheirPictures)
{
    Strip& strip = *editor->editorScreen().stripA;
    mark(strip);
    // A copy of the list. Comparing it later compares pointers, so new panels that merely look the
    // same would not pass.
    const auto before = strip.panels();
    tap(*editor->editorScreen().goTwoButtonStripA);
    EXPECT_EQ(strip.panels(), before);
    for (const auto& panel : strip.panels()) {
        EXPECT_EQ(panel->parent(), &strip);
        EXPECT_FALSE(isWhite(*panel->canvasBitmap));
    }
}

TEST_F(Layouts, TheOtherLayoutsButtonReplacesThePanelsWithFreshWhiteOnes)
{
    Strip& strip = *editor->editorScreen().stripB;
    mark(strip);
    // Holding the old panel keeps it alive after the strip lets it go. Its parent can then be
    // checked, and its address cannot be reused by the later panel1, which would spoil the
    // comparison below.
    const auto wide = strip.panel1;
    const auto tools = strip.buttons;

    // Has to be queued before the tap, because the mark makes the strip ask.
    native.queueAlertAnswer(NativeServices::AlertButton::First); // "Switch"
    tap(*editor->editorScreen().goTwoButtonStripB);
    EXPECT_EQ(strip.layout(), Strip::Layout::Two);
    EXPECT_EQ(strip.panel1, nullptr);
    EXPECT_EQ(wide->parent(), nullptr);
    EXPECT_EQ(strip.buttons, tools);
    // Later children lie above earlier ones, so panels appended at the end of the list would cover
    // the tool bar.
    EXPECT_EQ(strip.childIndex(tools.get()), int(strip.children().size()) - 1); // still above the panels
    for (const auto& panel : strip.panels())
        EXPECT_TRUE(isWhite(*panel->canvasBitmap));

    tap(*editor->editorScreen().goOneButtonStripB); // empty: no question
    ASSERT_NE(strip.panel1, nullptr);
    EXPECT_NE(strip.panel1, wide);
    EXPECT_TRUE(isWhite(*strip.panel1->canvasBitmap));
    EXPECT_EQ(strip.panel2, nullptr);
    EXPECT_EQ(strip.panel3, nullptr);
    // Two switches but one alert: the fresh panels had nothing to lose.
    EXPECT_EQ(native.calls().filter(QStringLiteral("alert|")).size(), 1);
}

// What the strip holds goes with its panels, so the user is asked first; "Cancel" keeps it all.
TEST_F(Layouts, AStripWithDrawingOrACaptionAsksBeforeItsPanelsGo)
{
    // Both rows hold very little content: a single pixel one step off white in each colour
    // channel, and a bare node that has nothing but the caption's name.
    const std::vector<std::pair<const char*, std::function<void(PanelCanvas&)>>> contents {
        { "a mark", [](PanelCanvas& panel) { panel.canvasBitmap->setPixel(400, 300, 0xFFFEFEFE); } },
        { "a caption",
            [](PanelCanvas& panel) {
                auto caption = make<Node>();
                caption->setName(captionName);
                panel.addChild(caption);
            } },
    };
    Strip& strip = *editor->editorScreen().stripC;
    for (const auto& [what, fill] : contents) {
        // Fills the last panel, so that a check of the first one alone would miss the content.
        fill(*strip.panels().back());
        const auto before = strip.panels();
        tap(*editor->editorScreen().goOneButtonStripC);
        // No answer is queued, so the alert stays open and the strip has to wait for
        // answerAlert().
        ASSERT_EQ(native.pendingAlerts(), 1) << what;
        EXPECT_EQ(native.calls().back(),
            "alert|Inkvale|Switch layout? This strip's drawing will be cleared.|Switch|Cancel");
        native.answerAlert(NativeServices::AlertButton::Second);
        EXPECT_EQ(strip.layout(), Strip::Layout::Two) << what;
        EXPECT_EQ(strip.panels(), before) << what;

        // Cancel has kept the content, so the same tap asks again, and this time the answer lets
        // the switch go ahead.
        tap(*editor->editorScreen().goOneButtonStripC);
        native.answerAlert(NativeServices::AlertButton::First);
        EXPECT_EQ(strip.layout(), Strip::Layout::One) << what;
        // Also brings back two empty panels, the state from which the next row starts.
        tap(*editor->editorScreen().goTwoButtonStripC); // empty again: at once
        EXPECT_EQ(strip.layout(), Strip::Layout::Two) << what;
        EXPECT_EQ(native.pendingAlerts(), 0);
    }
}

TEST_F(Layouts, TheLayoutButtonsShowEachStripsLayout)
{
    const auto shown = [this] {
        const EditorScreen& screen = editor->editorScreen();
        return std::vector<int> { screen.goOneButtonStripA->currentState(),
            screen.goTwoButtonStripA->currentState(), screen.goOneButtonStripB->currentState(),
            screen.goTwoButtonStripB->currentState(), screen.goOneButtonStripC->currentState(),
            screen.goTwoButtonStripC->currentState() };
    };
    // State 2 marks the current layout and 1 the other. The values come in pairs for stripA,
    // stripB and stripC, so 1, 2 stands for two panels and 2, 1 for one.
    EXPECT_EQ(shown(), (std::vector<int> { 1, 2, 2, 1, 1, 2 }));
    tap(*editor->editorScreen().goTwoButtonStripB);
    tap(*editor->editorScreen().goOneButtonStripA);
    EXPECT_EQ(shown(), (std::vector<int> { 2, 1, 1, 2, 1, 2 }));
}

TEST_F(Layouts, TheFocusedPanelOutlivesItsLayoutInPanelIs)
{
    const auto focused = editor->editorScreen().stripC->panel3;
    tap(*focused);
    clock.advance(PanelFocus::durationMs);
    tap(*editor->editorScreen().stripC->buttons->goPageButton);
    clock.advance(PanelFocus::durationMs);
    // Being focused adds no content to a panel, so this switch goes through without an alert.
    tap(*editor->editorScreen().goOneButtonStripC);
    EXPECT_EQ(editor->state().panelIs, focused);
    EXPECT_EQ(focused->parent(), nullptr);

    tap(*editor->editorScreen().stripC->panel1); // the new panel focuses as any other
    EXPECT_EQ(editor->state().panelIs, editor->editorScreen().stripC->panel1);
}

// A panel's picture has two raster pixels per panel unit, whole pixels, and is shown at half size
// under a frame that never takes a press.
TEST_F(Layouts, PanelsHoldAWhitePictureOfTwiceTheirSizeUnderTheirFrame)
{
    // At half scale, 1022 by 530 pixels cover 511 by 265 panel units, and 490 by 530 cover 245 by
    // 265.
    const std::vector<std::pair<std::shared_ptr<PanelCanvas>, QSize>> panels {
        { editor->editorScreen().stripB->panel1, { 1022, 530 } },
        { editor->editorScreen().stripA->panel2, { 490, 530 } }
    };
    for (const auto& [panel, pixels] : panels) {
        const Raster& raster = *panel->canvasBitmap;
        EXPECT_EQ(raster.size(), pixels);
        EXPECT_EQ(raster.transparency(), Transparency::Opaque);
        EXPECT_TRUE(isWhite(raster));
        // Ends the test on another count, since the four entries are read by index below. Their
        // order is the stacking order: picture, shape, frame, and the selection on top.
        ASSERT_EQ(panel->children().size(), 4u);
        EXPECT_EQ(panel->children()[0], panel->canvasBitmapSprite);
        EXPECT_EQ(panel->canvasBitmapSprite->name(), "canvasBitmapSprite");
        EXPECT_EQ(panel->canvasBitmapSprite->raster(), panel->canvasBitmap);
        EXPECT_DOUBLE_EQ(panel->canvasBitmapSprite->scaleX(), 0.5);
        EXPECT_EQ(panel->children()[1], panel->canvas);
        EXPECT_EQ(panel->canvas->name(), "shape");
        EXPECT_EQ(panel->children()[2], panel->frame);
        EXPECT_FALSE(panel->frame->mouseEnabled());
        EXPECT_FALSE(panel->frame->mouseChildren());
        EXPECT_EQ(panel->children()[3], panel->selection);
        EXPECT_EQ(panel->selection->name(), "selection");
        EXPECT_EQ(stage->hitTest(centreOf(*panel)), panel);
        EXPECT_EQ(stage->hitTest(panel->localToGlobal(QPointF(1, 1))), panel); // on the frame's ink
    }
    EXPECT_EQ(editor->editorScreen().stripB->panel1->frame->name(), "panelFrame");
    EXPECT_EQ(editor->editorScreen().stripA->panel2->frame->name(), "halfPanelFrame");
    // A half panel's own size is its focused size at the smallest half-panel zoom.
    EXPECT_NEAR(editor->editorScreen().stripA->panel2->width() * 2.088, 511.7, 1e-9);
    // The panel's size is fractional: 511.7 / 2.088 is about 245.07 and 553.4 / 2.088 about 265.04
    // units. Doubled and without the fraction, that is the 490 by 530 pixels expected above.
    EXPECT_NEAR(editor->editorScreen().stripA->panel2->height() * 2.088, 553.4, 1e-9);
}

} // namespace
} // namespace ink
