/*
 * Drives the pencil with presses, moves and releases on the stage, then checks the raster, the
 * number of snapshots in the editor's history and the place of the pencil's layer among the
 * panel's children. Each test focuses a panel before choosing the pencil on it. Snapshot counts
 * are read after that choice, so the comparison covers the gesture alone. Strokes are given in
 * panel units, two raster pixels to the unit.
 */
#include "captions/ArabicTextBox.h"
#include "panel/PanelToolFixture.h"
#include "smooth/Stroke.h"

namespace ink {
namespace {

// The pencil on a focused panel: its layer placed by the tool choice and the focus, its strokes
// committed into the raster at every release.
class PanelPencilTest : public PanelToolFixture {
protected:
    static const QString& pencil()
    {
        static const QString name = QStringLiteral("pencilButton");
        return name;
    }

    // Asked of the tool, not of the panel's children, so the layer can still be had once it has
    // left the panel and its child index is -1.
    const NodePtr& layerOf(const PanelCanvas& panel) const
    {
        return panel.tool<PencilTool>(ToolId::Pencil).pencilCanvas().container();
    }

    std::shared_ptr<ArabicTextBox> addCaption(PanelCanvas& panel, const QPointF& at)
    {
        auto caption = make<ArabicTextBox>(QStringLiteral("caption"), 200);
        caption->setName(QStringLiteral("text"));
        caption->setPosition(at.x(), at.y());
        panel.addChild(caption);
        return caption;
    }

    // The layer is the panel's child just below its captions, which keep their order above it.
    static void expectLayerUnderCaptions(const PanelCanvas& panel, const NodePtr& layer,
        const std::vector<std::shared_ptr<ArabicTextBox>>& captions)
    {
        const auto& children = panel.children();
        const int top = int(children.size()) - 1;
        // With 6 children and 2 captions, top is 5: the layer must be at 3, the captions at 4 and
        // 5. A failure here leaves this helper, not the calling test.
        ASSERT_EQ(panel.childIndex(layer.get()), top - int(captions.size()));
        for (std::size_t k = 0; k < captions.size(); ++k)
            EXPECT_EQ(panel.childIndex(captions[k].get()), top - int(captions.size()) + 1 + int(k)) << k;
    }

    // The rows of raster column x that are not white.
    static QList<int> markedRows(const PanelCanvas& panel, int x)
    {
        QList<int> rows;
        for (int y = 0; y < panel.canvasBitmap->height(); ++y) {
            // The mask drops the alpha byte, so the colour alone decides.
            if ((panel.canvasBitmap->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                rows.append(y);
        }
        return rows;
    }
};

TEST_F(PanelPencilTest, APressAndReleaseWithoutAMoveCommitsNothingAndTakesNoSnapshot)
{
    const auto panel = halfPanel();
    focus(*panel);
    choose(pencil());
    const std::size_t snapshots = editor->history().clipboard().size();

    stage->pointerDown(panel->localToGlobal({ 120, 140 }));
    release(*panel, { 120, 140 });

    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
    EXPECT_EQ(editor->history().clipboard().size(), snapshots);
    EXPECT_TRUE(panel->clipboardCopy) << "the snapshot waits for a mark";
    EXPECT_TRUE(panel->tool<PencilTool>(ToolId::Pencil).pencilCanvas().strokes().empty());
    EXPECT_EQ(toolName(editor->state().lastBrush), pencil());
}

// A horizontal line centred on a row boundary of the raster: a 2-unit line covers 4 whole rows.
TEST_F(PanelPencilTest, ALineOfTwoUnitsIsFourPixelsWideInThePressColour)
{
    const auto panel = halfPanel();
    focus(*panel);
    choose(pencil());
    editor->state().colorIs = 0xED1C24;
    const std::size_t snapshots = editor->history().clipboard().size();

    // The samples run from x 40 in steps of 8; the 21st is at 40 + 20 * 8 = 200, where the release
    // follows.
    drag(*panel, line({ 40, 100 }, { 8, 0 }, 21));
    EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << "the pencil commits at the release only";
    release(*panel, { 200, 100 });

    // Column 240 is x = 120, well away from both ends. The line's centre, y = 100, is the boundary
    // above row 200, so 2 units of width take two rows on either side.
    EXPECT_EQ(markedRows(*panel, 240), (QList<int> { 198, 199, 200, 201 }));
    EXPECT_EQ(panel->canvasBitmap->pixel(240, 199) & 0xFFFFFF, 0xED1C24u);
    EXPECT_EQ(editor->history().clipboard().size(), snapshots + 1);
    EXPECT_FALSE(panel->clipboardCopy);
    EXPECT_TRUE(panel->tool<PencilTool>(ToolId::Pencil).pencilCanvas().strokes().empty())
        << "flushed at the commit";
    EXPECT_EQ(layerOf(*panel)->children().size(), 1u) << "only the hit area is left";
}

TEST_F(PanelPencilTest, AReleaseOffThePanelStillCommitsTheStroke)
{
    const auto panel = widePanel();
    focus(*panel);
    choose(pencil());
    const std::size_t snapshots = editor->history().clipboard().size();

    drag(*panel, line({ 60, 40 }, { 6, 4 }, 20));
    const QPointF off(3, 3);
    // The release proves something only if nothing of the panel lies under this stage point.
    ASSERT_FALSE(panel->contains(stage->hitTest(off).get()));
    stage->pointerUp(off);

    // The eleventh sample, (120, 80), lies in the middle of the stroke. No colour was set here,
    // and black is expected.
    EXPECT_EQ(pixelAt(*panel, { 60 + 6 * 10, 40 + 4 * 10 }) & 0xFFFFFF, 0u);
    EXPECT_EQ(editor->history().clipboard().size(), snapshots + 1);
    EXPECT_TRUE(panel->tool<PencilTool>(ToolId::Pencil).pencilCanvas().strokes().empty());
}

TEST_F(PanelPencilTest, ChoosingThePencilPutsItsLayerUnderTheCaptionsAndAnyOtherToolRemovesIt)
{
    const auto panel = halfPanel();
    focus(*panel);
    const std::vector captions { addCaption(*panel, { 80, 60 }), addCaption(*panel, { 80, 200 }) };
    for (const QString& other : ToolList::tools) {
        if (other == pencil())
            continue;
        // Chosen again in each round, because the tool tried before has taken the layer away.
        choose(pencil());
        expectLayerUnderCaptions(*panel, layerOf(*panel), captions);
        choose(other);
        EXPECT_EQ(panel->childIndex(layerOf(*panel).get()), -1) << other.toStdString();
    }
}

TEST_F(PanelPencilTest, TheLayerLeavesWithThePageAndComesBackOnTopWhenFocusedWithThePencil)
{
    const auto panel = widePanel();
    focus(*panel);
    choose(pencil());
    returnToPage(*panel);
    EXPECT_EQ(panel->childIndex(layerOf(*panel).get()), -1);

    const std::vector captions { addCaption(*panel, { 100, 80 }) };
    // The pencil is not chosen again: focusing alone must bring the layer back, and below a
    // caption that was added while it was away.
    focus(*panel);
    expectLayerUnderCaptions(*panel, layerOf(*panel), captions);
    EXPECT_EQ(stage->hitTest(captions[0]->children().front()->bounds(nullptr).center())->parent(),
        captions[0].get())
        << "the caption still takes presses";
}

} // namespace
} // namespace ink
