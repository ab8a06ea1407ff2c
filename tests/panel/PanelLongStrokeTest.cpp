// A long stroke shown frame after frame, as the window shows it, leaves the very pixels that the
// same stroke leaves when the picture is rasterized whole at the release. While it is shown, the
// layer keeps its pieces rasterized for the release's raster and the mark test's, and the marker
// draws only its last path again; neither may change a pixel.
#include "PanelToolFixture.h"
#include "display/Graphics.h"
#include "display/Renderer.h"
#include "display/RepaintTracker.h"
#include "panel/Marker.h"
#include "panel/tools/MarkerTool.h"

#include <QPainter>
#include <cmath>

namespace ink {
namespace {

struct StrokeCase {
    const char* name;
    const char* tool;
    bool halfPanel;
    // An eraser needs something to erase: a brush stroke is drawn first.
    bool overABrushStroke;
    // Halfway through, the stage is also shown at another scale, as a second view would show it:
    // the live layer rasterizes its whole drawing there afresh.
    bool seenElsewhere = false;
};

void PrintTo(const StrokeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelLongStrokeTest : public PanelToolFixture, public ::testing::WithParamInterface<StrokeCase> {
protected:
    QImage screen { int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32 };
    RepaintTracker tracker;

    // The region the frame changed, painted over the previous frame, as the window paints it.
    void paintChanges()
    {
        const QRegion region = tracker.collect(*stage, QTransform(), screen.rect());
        QPainter painter(&screen);
        painter.setClipRegion(region);
        Renderer::render(painter, *stage, QTransform());
    }

    // A wavy path of about 2.3 units a frame, back and forth over the panel, turning often.
    static QList<QPointF> wave(const QSizeF& size, int frames, double phase)
    {
        QList<QPointF> path;
        for (int k = 0; k < frames; ++k) {
            const double t = k / double(frames);
            path.append(QPointF(size.width() * (0.5 + 0.4 * std::sin(2 * M_PI * (3 * t + phase))),
                size.height() * (0.5 + 0.4 * std::sin(2 * M_PI * (7 * t + phase) + k * 0.31))));
        }
        return path;
    }

    // Returns the marker's samples as they stood before the release.
    std::vector<QPointF> stroke(const PanelCanvas& panel, const QList<QPointF>& path, bool shown)
    {
        stage->pointerDown(panel.localToGlobal(path.first()));
        for (qsizetype k = 0; k < path.size(); ++k) {
            stage->pointerMove(panel.localToGlobal(path[k]));
            clock.runFrames(1);
            if (shown)
                paintChanges();
            if (shown && GetParam().seenElsewhere && k == path.size() / 2) {
                QImage elsewhere(screen.size() / 2, QImage::Format_RGB32);
                QPainter painter(&elsewhere);
                Renderer::render(painter, *stage, QTransform::fromScale(0.5, 0.5));
            }
        }
        const std::vector<QPointF> samples = panel.tool<MarkerTool>(ToolId::Marker).state().markerPoints();
        stage->pointerUp(panel.localToGlobal(path.last()));
        if (shown)
            paintChanges();
        return samples;
    }

    struct Drawn {
        QImage picture;
        int snapshots = 0;
        QImage markerReplot; // the marker's line drawn whole from its samples, committed on white
    };

    // A fresh editor, the case's panel focused with its tool, the stroke drawn; the panel's picture
    // and the snapshots it recorded.
    Drawn drawn(bool shown)
    {
        closeEditor();
        openEditorSeenHelp();
        const StrokeCase& c = GetParam();
        const auto panel = c.halfPanel ? halfPanel() : widePanel();
        focus(*panel);
        if (shown)
            paintChanges();
        const QSizeF size = panel->panelSize();
        if (c.overABrushStroke) {
            choose(QStringLiteral("brushButton"));
            stroke(*panel, wave(size, 300, 0.1), shown);
        }
        choose(QString::fromLatin1(c.tool));
        editor->state().colorIs = 0x2B6CB0;
        const std::vector<QPointF> samples = stroke(*panel, wave(size, 700, 0), shown);
        Drawn result { panel->canvasBitmap->image(), int(editor->history().clipboard().size()), {} };
        if (!samples.empty()) {
            Graphics layer;
            Marker::drawLine(samples, 0x2B6CB0, layer);
            const RasterPtr replot = Raster::create(
                panel->canvasBitmap->width(), panel->canvasBitmap->height(), Transparency::Opaque);
            replot->draw(layer, QTransform::fromScale(PanelCanvas::scale, PanelCanvas::scale), Smoothing::On);
            result.markerReplot = replot->image();
        }
        return result;
    }
};

TEST_P(PanelLongStrokeTest, AStrokeShownFrameByFrameLeavesThePixelsOfOneRasterizedWhole)
{
    const Drawn whole = drawn(false);
    const Drawn shown = drawn(true);
    EXPECT_FALSE(isWhite(*Raster::fromImage(whole.picture)));
    EXPECT_GT(whole.snapshots, 1);
    EXPECT_EQ(shown.picture, whole.picture);
    EXPECT_EQ(shown.snapshots, whole.snapshots);
    if (!whole.markerReplot.isNull()) {
        EXPECT_EQ(whole.picture, whole.markerReplot);
        EXPECT_EQ(shown.picture, shown.markerReplot);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PanelLongStrokeTest,
    ::testing::Values(StrokeCase { "BrushWide", "brushButton", false, false },
        StrokeCase { "BrushHalf", "brushButton", true, false },
        StrokeCase { "BrushWideSeenElsewhere", "brushButton", false, false, true },
        StrokeCase { "EraserWide", "clearButton", false, true },
        StrokeCase { "MarkerWide", "markerButton", false, false },
        StrokeCase { "MarkerHalf", "markerButton", true, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ink
