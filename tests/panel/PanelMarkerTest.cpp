/*
 * Checks that the marker turns one sample a frame into a line that reaches the raster at the
 * release, and that presses in the wrong place or mode draw nothing. Expected pictures come from
 * drawing the recorded samples again through Marker::drawLine into a fresh raster, so they can be
 * compared with the panel's raster pixel for pixel. The samples therefore have to be read while
 * the pointer is still down.
 */
#include "PanelToolFixture.h"
#include "captions/ArabicTextBox.h"
#include "display/Graphics.h"
#include "display/SvgArt.h"
#include "panel/Marker.h"
#include "shell/ColorPlate.h"

namespace ink {
namespace {

// Plain RGB, as the editor's colour is set; pixels read from the raster carry alpha too and
// compare with 0xFFFF0000.
constexpr std::uint32_t red = 0xFF0000;

class PanelMarkerTest : public PanelToolFixture {
protected:
    void chooseMarker(const PanelCanvas& panel)
    {
        // Focus comes first because choose() works on the strip of the focused panel.
        focus(panel);
        choose(QStringLiteral("markerButton"));
        editor->state().colorIs = red;
    }

    // Counts partly covered pixels too, so a blurred edge would raise the number.
    static int markedInColumn(const Raster& raster, int x)
    {
        int marked = 0;
        for (int y = 0; y < raster.height(); ++y)
            marked += raster.pixel(x, y) != white;
        return marked;
    }

    // What a commit of the marker's line alone through these samples gives.
    static QImage lineAlone(const PanelCanvas& panel, const std::vector<QPointF>& samples)
    {
        Graphics layer;
        Marker::drawLine(samples, red, layer);
        const RasterPtr expected
            = Raster::create(panel.canvasBitmap->width(), panel.canvasBitmap->height(), Transparency::Opaque);
        // The layer is in panel units and the raster has two pixels to a unit, hence the scaling.
        expected->draw(layer, QTransform::fromScale(PanelCanvas::scale, PanelCanvas::scale), Smoothing::On);
        return expected->image();
    }
};

TEST_F(PanelMarkerTest, ALineThreeUnitsWideIsSixPixelsHighInTheRaster)
{
    for (const auto& panel : { widePanel(), halfPanel() }) {
        chooseMarker(*panel);
        drag(*panel, line({ 40, 60 }, { 6, 0 }, 20));
        EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << "committed at the release only";
        stage->pointerUp({ 3, 3 }); // off the panel
        // The line runs from 40 to 154 units, pixels 80 to 308, so these columns cross it away
        // from its ends. Its centre is at y = 120 pixels, and row 119 lies inside the 6-pixel
        // band.
        for (const int x : { 100, 200, 250 }) {
            EXPECT_EQ(markedInColumn(*panel->canvasBitmap, x), 6) << panel->name().toStdString() << " " << x;
            EXPECT_EQ(panel->canvasBitmap->pixel(x, 119), 0xFFFF0000) << panel->name().toStdString();
        }
        EXPECT_EQ(panel->canvas->commandCount(), 0u);
        EXPECT_FALSE(panel->tool<MarkerTool>(ToolId::Marker).state().markerDraw());
        EXPECT_EQ(toolName(editor->state().lastBrush), "markerButton");
        returnToPage(*panel);
    }
}

// The brush sampling that a half panel runs beside the marker draws first in every frame, and the
// marker's redraw clears it away: the raster gets the marker's line alone.
TEST_F(PanelMarkerTest, AHalfPanelCommitsTheMarkerLineAlone)
{
    const auto panel = halfPanel();
    chooseMarker(*panel);
    drag(*panel, line({ 30, 40 }, { 5, 3 }, 25));
    // Without these two conditions the test could pass with no brush ink to clear away: a ribbon
    // of fewer than three samples draws nothing.
    ASSERT_TRUE(panel->tool<BrushTool>(ToolId::Brush).state().draw());
    ASSERT_GT(panel->tool<BrushTool>(ToolId::Brush).state().ribbon().points().size(), 3);
    // Held by value, so the list outlasts whatever the release does to the tool's own samples.
    const std::vector<QPointF> samples = panel->tool<MarkerTool>(ToolId::Marker).state().markerPoints();
    EXPECT_EQ(samples.size(), 25u);
    release(*panel, { 150, 112 });
    EXPECT_EQ(panel->canvasBitmap->image(), lineAlone(*panel, samples));
}

TEST_F(PanelMarkerTest, AStillPointerAddsASampleEveryFrame)
{
    const auto panel = widePanel();
    chooseMarker(*panel);
    stage->pointerDown(panel->localToGlobal({ 80, 80 }));
    // No move is sent, so the seven samples can come from the frames alone.
    clock.runFrames(7);
    const auto& samples = panel->tool<MarkerTool>(ToolId::Marker).state().markerPoints();
    ASSERT_EQ(samples.size(), 7u);
    for (const QPointF& at : samples) {
        // The point goes to stage coordinates and back through the panel's transform, which may
        // leave a rounding error.
        EXPECT_NEAR(at.x(), 80, 1e-9);
        EXPECT_NEAR(at.y(), 80, 1e-9);
    }
    release(*panel, { 80, 80 });
    EXPECT_EQ(panel->canvasBitmap->pixel(160, 160), 0xFFFF0000) << "the dot of a still stroke";
}

// Every commit unregisters the marker's press handler, so a stroke starts only from a press on the
// panel itself, and a press on a caption starts none.
TEST_F(PanelMarkerTest, APressElsewhereAfterChoosingTheMarkerDrawsNothing)
{
    const auto panel = widePanel();
    chooseMarker(*panel);
    // A full stroke first, so that its commit has already happened before the presses below are
    // tried.
    drag(*panel, line({ 40, 40 }, { 5, 2 }, 10));
    release(*panel, { 85, 58 });
    auto caption = make<ArabicTextBox>(QStringLiteral("caption"), 200);
    caption->setName(QStringLiteral("text"));
    caption->setPosition(120, 150);
    panel->addChild(caption);
    // A deep copy of the picture with the first stroke in it, which each press below must leave
    // unchanged.
    const QImage drawn = panel->canvasBitmap->image().copy();
    const ToolBar& bar = *stripOf(*panel).buttons;

    const struct {
        const char* name;
        QPointF at; // on the stage
    } places[] = {
        { "tool bar",
            bar.localToGlobal({ ToolBar::frameRect.right() - 5, ToolBar::frameRect.center().y() }) },
        { "palette", centreOf(*bar.colorPlate) },
        { "off the panel", { 3, 3 } },
        { "caption", caption->children().front()->bounds(nullptr).center() },
    };
    for (const auto& place : places) {
        const NodePtr hit = stage->hitTest(place.at);
        // Makes sure the press lands where the case says. The caption's text line is inside the
        // panel, so it is recognized by its parent; the other places must hit something outside
        // the panel.
        ASSERT_TRUE(place.name == std::string("caption") ? hit->parent() == caption.get()
                                                         : !panel->contains(hit.get()))
            << place.name;
        stage->pointerDown(place.at);
        clock.runFrames(1);
        // The moves cross the panel from (60, 100) to (132, 127), so a stroke wrongly begun by the
        // press would leave a visible line.
        for (const QPointF& at : line({ 60, 100 }, { 8, 3 }, 10)) {
            stage->pointerMove(panel->localToGlobal(at));
            clock.runFrames(1);
        }
        EXPECT_FALSE(panel->tool<MarkerTool>(ToolId::Marker).state().markerDraw()) << place.name;
        release(*panel, { 130, 127 });
        EXPECT_EQ(panel->canvasBitmap->image(), drawn) << place.name;
    }
}

TEST_F(PanelMarkerTest, APressInPageModeStartsNoStroke)
{
    const auto panel = widePanel();
    chooseInPageMode(*panel, QStringLiteral("markerButton"));
    // Ten frames pass with the pointer down, plenty for a line if the focusing press had also
    // started a stroke.
    drag(*panel, line({ 100, 60 }, { 6, 3 }, 10)); // the press focuses the panel
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_FALSE(panel->tool<MarkerTool>(ToolId::Marker).state().markerDraw());
    release(*panel, { 154, 87 });
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
}

} // namespace
} // namespace ink
