/*
 * Drags rectangles out on a panel and checks that the pixels inside are lifted into a picture,
 * leave white behind, follow a second drag and land in the raster when dropped. Most tests start
 * from patternedPanel, whose raster has a different colour at each pixel, so a block that lands
 * one pixel off is noticed. After a gesture, patternBut compares the whole raster, which also
 * catches writes outside the expected area. Gestures are in panel units, raster areas in pixels,
 * two to the unit.
 */
#include "PanelToolFixture.h"
#include "display/Graphics.h"
#include "display/Picture.h"

#include <QRegion>

namespace ink {
namespace {

// Every pixel a colour of its own, none of them white.
QRgb patternAt(int x, int y)
{
    // The column goes above the low 12 bits and the row into them, so colours stay distinct while
    // both are below 4096: pixel (20, 20) gives 0xFF014014.
    return 0xFF000000 | QRgb(x) << 12 | QRgb(y);
}

class PanelSelectionTest : public PanelToolFixture {
protected:
    // The focused wide panel, turned on screen, painted with the pattern, the selection chosen.
    std::shared_ptr<PanelCanvas> patternedPanel()
    {
        const auto panel = widePanel();
        focus(*panel);
        Raster& raster = *panel->canvasBitmap;
        for (int y = 0; y < raster.height(); ++y) {
            for (int x = 0; x < raster.width(); ++x)
                raster.setPixel(x, y, patternAt(x, y));
        }
        choose(QStringLiteral("selectionButton"));
        return panel;
    }

    // What the drag does depends on where it starts: on a lifted picture it moves the block,
    // elsewhere it draws a new rectangle. The midpoint puts a move between the two ends.
    void dragOut(const PanelCanvas& panel, const QPointF& from, const QPointF& to)
    {
        drag(panel, { from, (from + to) / 2, to });
        release(panel, to);
    }

    // Null while no block is lifted, which the tests use to see that a block has been dropped.
    static NodePtr liftedPicture(const PanelCanvas& panel)
    {
        return panel.selection->childByName(QStringLiteral("selectionContentBitmap"));
    }

    // Whether every pixel of the raster is the pattern's, but those in the area, which hold
    // expected(x, y).
    template <typename Expected>
    static ::testing::AssertionResult patternBut(const Raster& raster, const QRegion& area, Expected expected)
    {
        for (int y = 0; y < raster.height(); ++y) {
            for (int x = 0; x < raster.width(); ++x) {
                // An empty area asks for the untouched pattern everywhere, and expected is then
                // not called.
                const QRgb want = area.contains(QPoint(x, y)) ? expected(x, y) : patternAt(x, y);
                if (raster.pixel(x, y) != want)
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PanelSelectionTest, ADragLiftsTheRectangleWithItsOutlineAndLeavesAWhiteHole)
{
    // The same rectangle drawn from either corner must lift the same block.
    const QPointF corners[][2] = { { { 10, 10 }, { 50, 30 } }, { { 50, 30 }, { 10, 10 } } };
    for (const auto& [from, to] : corners) {
        const auto panel = patternedPanel();
        drag(*panel, { from, (from + to) / 2, to });
        EXPECT_TRUE(panel->tool<SelectionTool>(ToolId::Selection).drawSelection());
        EXPECT_EQ(panel->ants->blendMode(), BlendMode::Invert);
        release(*panel, to);

        const RasterPtr& block = panel->tool<SelectionTool>(ToolId::Selection).selectionContent();
        ASSERT_TRUE(block);
        // The drag spans 40 by 20 units, or 80 by 40 pixels. The block is 4 pixels larger each
        // way, all of it at the right and bottom, since it starts at pixel (20, 20), the dragged
        // corner itself.
        EXPECT_EQ(block->size(), QSize(84, 44));
        const QRect hole(20, 20, 84, 44);
        for (int y = 0; y < block->height(); ++y) {
            for (int x = 0; x < block->width(); ++x)
                ASSERT_EQ(block->pixel(x, y), patternAt(x + 20, y + 20)) << x << ", " << y;
        }
        EXPECT_TRUE(patternBut(*panel->canvasBitmap, hole, [](int, int) { return white; }));

        const NodePtr picture = liftedPicture(*panel);
        ASSERT_TRUE(picture);
        EXPECT_EQ(std::static_pointer_cast<Picture>(picture)->raster(), block);
        // Going through stage coordinates takes in the transforms of all the nodes between the
        // picture and the panel.
        const QPointF shownAt = panel->globalToLocal(picture->localToGlobal({ 0, 0 }));
        EXPECT_NEAR(shownAt.x(), 10, 1e-9);
        EXPECT_NEAR(shownAt.y(), 10, 1e-9);
        // A raster pixel is half a unit wide, so the picture needs this scale to show the block at
        // its former size.
        EXPECT_DOUBLE_EQ(picture->scaleX(), 0.5);
        EXPECT_EQ(panel->selection->children().back(), panel->ants) << "the outline stays on top";
        EXPECT_FALSE(panel->tool<SelectionTool>(ToolId::Selection).drawSelection());
        // The second round must not find the first round's block or tool state.
        closeEditor();
        openEditorSeenHelp();
    }
}

TEST_F(PanelSelectionTest, ThePressThatFocusesAPanelAlsoStartsARectangle)
{
    const auto panel = widePanel();
    chooseInPageMode(*panel, QStringLiteral("selectionButton"));
    dragOut(*panel, { 10, 10 }, { 50, 30 });
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_TRUE(panel->tool<SelectionTool>(ToolId::Selection).selectionContent());
}

TEST_F(PanelSelectionTest, APressWithoutAMoveLiftsNothing)
{
    const auto panel = patternedPanel();
    tap(panel->localToGlobal({ 40, 40 }));
    EXPECT_FALSE(panel->tool<SelectionTool>(ToolId::Selection).drawSelection());
    EXPECT_FALSE(panel->tool<SelectionTool>(ToolId::Selection).selectionContent());
    EXPECT_TRUE(patternBut(*panel->canvasBitmap, {}, patternAt));
}

// The block is dragged by its picture, partly beyond the panel's right edge, and dropped by the
// next press elsewhere: it lands where it was shown, cut at the raster's edge. Neither the lift nor
// the drop takes a snapshot; the drop leaves one due.
TEST_F(PanelSelectionTest, ADroppedBlockLandsWhereItIsShownClippedAtTheEdge)
{
    const auto panel = patternedPanel();
    const std::size_t snapshots = editor->history().clipboard().size();
    dragOut(*panel, { 10, 10 }, { 50, 30 });
    // The press at (30, 20) falls inside the lifted block, which therefore moves from (10, 10) to
    // (490, 15).
    dragOut(*panel, { 30, 20 }, { 510, 25 }); // by (480, 5)
    EXPECT_EQ(panel->tool<SelectionTool>(ToolId::Selection).selectionContent()->size(), QSize(84, 44))
        << "dragged, not redrawn";
    const QPointF shownAt = panel->globalToLocal(liftedPicture(*panel)->localToGlobal({ 0, 0 }));
    EXPECT_NEAR(shownAt.x(), 490, 1e-9);
    EXPECT_NEAR(shownAt.y(), 15, 1e-9);
    EXPECT_EQ(editor->history().clipboard().size(), snapshots);

    // Far from the block, so this press drops it. The release at the same point leaves the new
    // rectangle without a move, and nothing is lifted.
    stage->pointerDown(panel->localToGlobal({ 200, 200 }));
    EXPECT_TRUE(panel->tool<SelectionTool>(ToolId::Selection).drawSelection())
        << "the press starts a new rectangle";
    release(*panel, { 200, 200 });
    EXPECT_FALSE(liftedPicture(*panel));
    EXPECT_FALSE(panel->tool<SelectionTool>(ToolId::Selection).selectionContent());
    const QRect hole(20, 20, 84, 44);
    // Unit (490, 15) is pixel (980, 30). The raster is 1022 pixels wide, so 42 of the block's 84
    // columns fit.
    const QRect landed(980, 30, 42, 44); // the rest lies beyond the raster's right edge
    // The block moved by (960, 10) pixels, so the pixel now at (980, 30) must be the one lifted
    // from (20, 20).
    EXPECT_TRUE(patternBut(*panel->canvasBitmap, QRegion(hole) + landed,
        [&](int x, int y) { return landed.contains(x, y) ? patternAt(x - 960, y - 10) : white; }));
    EXPECT_TRUE(panel->clipboardCopy);
    EXPECT_EQ(editor->history().clipboard().size(), snapshots);
}

TEST_F(PanelSelectionTest, ADroppedBlockCoversWhatIsUnderItWhitePartsIncluded)
{
    const auto panel = widePanel();
    focus(*panel);
    panel->canvasBitmap->fill(QRect(400, 0, 622, 530), 0xFF000000);
    choose(QStringLiteral("selectionButton"));
    dragOut(*panel, { 10, 10 }, { 50, 30 }); // white paper
    dragOut(*panel, { 30, 20 }, { 230, 20 }); // onto the black, by (200, 0)
    tap(panel->localToGlobal({ 100, 200 }));
    // White reached column 400 before the drop. The block moved 400 pixels, from column 20 to 420,
    // and is 84 wide, so white now ends at 504; had its white been left out, the bounds would
    // still be 400 wide.
    EXPECT_EQ(panel->canvasBitmap->colorBounds(0xFFFFFFFF, white, ColorMatch::Equals), QRect(0, 0, 504, 530));
}

// goPageButton's press reaches the editor first, which returns to the page, then selectionDown,
// which unregisters the selection's handlers after dropping the block.
TEST_F(PanelSelectionTest, LeavingThePanelDropsTheBlockAndEndsTheSelection)
{
    const auto panel = patternedPanel();
    dragOut(*panel, { 10, 10 }, { 50, 30 });
    const NodePtr goPage = stripOf(*panel).buttons->goPageButton;
    const QPointF pressAt = centreOf(*goPage);
    tap(pressAt);
    EXPECT_TRUE(editor->state().pageMode);
    // The block was never moved, so the drop fills its own hole and the pattern is whole again.
    EXPECT_TRUE(patternBut(*panel->canvasBitmap, {}, patternAt));
    // A release that is heard turns this off, as in the first test; here it stays on after the
    // tap.
    EXPECT_TRUE(panel->tool<SelectionTool>(ToolId::Selection).drawSelection());
    EXPECT_TRUE(panel->ants->bounds(panel->ants.get()).isNull());
    const QPointF origin = panel->globalToLocal(pressAt);
    EXPECT_NEAR(panel->selection->x(), origin.x(), 1e-9);
    EXPECT_NEAR(panel->selection->y(), origin.y(), 1e-9);

    stage->pointerMove({ 320, 500 });
    EXPECT_TRUE(panel->ants->bounds(panel->ants.get()).isNull()) << "no handler hears the move";
}

} // namespace
} // namespace ink
