/*
 * Drives the brush and the eraser with presses, moves and frames on the stage, then checks the
 * tool's state and the panel's pixels. A drag leaves the pointer down and a sample is taken each
 * frame, so a test can look at the live drawing in `canvas` before pointerUp commits it to
 * `canvasBitmap`. A panel must be focused before a tool is chosen from its strip, and a press that
 * merely focuses it draws nothing. Parameterized suites repeat the checks for stroke width,
 * straight strokes and strokes begun on a caption.
 */
#include "captions/ArabicTextBox.h"
#include "display/Graphics.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/PanelFixture.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

namespace ink {
namespace {

using PanelBrushTest = PanelFixture;

// On screen a stroke under way stops at the frame, and the picture's square corners stay inside
// the frame's rounded ones.
TEST_F(PanelBrushTest, WhatThePanelShowsStaysInsideItsFrame)
{
    const auto panel = halfPanel();
    focus(*panel);
    // Rendering with the identity transform makes one stage unit one image pixel, so a point from
    // localToGlobal can be used directly as a pixel position.
    const auto screen = [this] {
        QImage image(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Renderer::render(painter, *stage, QTransform());
        return image;
    };
    const auto at = [&](const QImage& image, QPointF local) {
        return QColor(image.pixel(panel->localToGlobal(local).toPoint()));
    };
    const QImage before = screen();
    drag(*panel, line({ 200, 200 }, { 12, 8 }, 10)); // on to (308, 272), off the panel's corner
    const QImage drawing = screen();
    EXPECT_LT(at(drawing, { 220, 213 }).lightness(), 60) << "the stroke shows on the panel";
    // Both points lie on the drag's own line, 60 right and 40 down, then 90 right and 60 down from
    // the press. Ink would show there if the frame did not cut the stroke off.
    for (const QPointF outside : { QPointF(260, 240), QPointF(290, 260) })
        EXPECT_EQ(at(drawing, outside), at(before, outside)) << "nothing beyond the frame";
    // The point is just within the panel's square corner. Its colour has to match a point 3 pixels
    // further up and left, outside the panel.
    const QPointF corner = panel->localToGlobal({ 0.4, 0.4 });
    EXPECT_EQ(
        QColor(before.pixel(corner.toPoint())), QColor(before.pixel((corner - QPointF(3, 3)).toPoint())))
        << "the backdrop, not the picture, at the frame's rounded corner";
}

TEST_F(PanelBrushTest, StrokeLandsInTheRasterAtTheReleaseEvenOffThePanel)
{
    const auto panel = widePanel();
    focus(*panel);
    editor->state().colorIs = 0xFF0000;
    const QList<QPointF> path = line({ 100, 60 }, { 6, 3 }, 40);
    drag(*panel, path);
    EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << "the brush commits at the release only";
    // One sample a frame, the press included: 40 points in the path give 40 in the ribbon.
    EXPECT_EQ(panel->tool<BrushTool>(ToolId::Brush).state().ribbon().points().size(), 40);
    // Until the release the stroke exists as drawing commands on the live canvas, which the commit
    // then empties.
    EXPECT_GT(panel->canvas->commandCount(), 0u);

    stage->pointerUp({ 2, 2 });
    const QRgb middle = pixelAt(*panel, path[20]);
    EXPECT_GT(qRed(middle), 200);
    EXPECT_LT(qGreen(middle), 60);
    EXPECT_EQ(pixelAt(*panel, { 450, 30 }), qRgb(255, 255, 255));
    EXPECT_EQ(panel->canvas->commandCount(), 0u);
    EXPECT_FALSE(panel->tool<BrushTool>(ToolId::Brush).state().draw());
    EXPECT_EQ(toolName(editor->state().lastBrush), "brushButton");

    // A deep copy, so later drawing in the panel's raster could not change the picture it is
    // compared with.
    const QImage committed = panel->canvasBitmap->image().copy();
    stage->pointerMove(panel->localToGlobal({ 300, 200 }));
    clock.runFrames(3);
    EXPECT_TRUE(panel->tool<BrushTool>(ToolId::Brush).state().ribbon().points().isEmpty())
        << "no sampling after the release";
    EXPECT_EQ(panel->canvasBitmap->image(), committed);
}

TEST_F(PanelBrushTest, StrokesOfFewerThanThreeSamplesDrawNothing)
{
    const auto panel = widePanel();
    focus(*panel);
    // A path of n points runs n frames and so gives n samples. Both passes use the same raster,
    // which must still be white after the second.
    for (int samples : { 1, 2 }) {
        const QList<QPointF> path = line({ 100, 60 }, { 6, 3 }, samples);
        drag(*panel, path);
        stage->pointerUp(panel->localToGlobal(path.last()));
        EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << samples << " samples";
    }
}

TEST_F(PanelBrushTest, APressInPageModeDrawsNothing)
{
    // The panel is left unfocused here, so the press arrives in page mode. The nine moves after it
    // come with page mode already off, yet must not start a stroke either.
    const auto panel = widePanel();
    drag(*panel, line({ 100, 60 }, { 6, 3 }, 10)); // the press focuses the panel
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_FALSE(panel->tool<BrushTool>(ToolId::Brush).state().draw());
    stage->pointerUp(panel->localToGlobal({ 160, 90 }));
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
}

struct WidthCase {
    const char* name;
    bool wide;
    const char* tool;
    // The jump from the resting point to the last one, in panel units, made within a single frame.
    QPointF move;
    int width;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WidthCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelBrushWidth : public PanelBrushTest, public ::testing::WithParamInterface<WidthCase> { };

// The wide panel is turned and scaled on screen, the half panel scaled: speeds are in panel units.
TEST_P(PanelBrushWidth, FollowsTheChangeOfXPlusYInPanelUnits)
{
    const WidthCase& c = GetParam();
    const auto panel = c.wide ? widePanel() : halfPanel();
    focus(*panel);
    choose(QString::fromLatin1(c.tool));
    const QPointF start(60, 100);
    // Two frames at rest, then the whole move in one frame, so the width read next comes from that
    // single change.
    drag(*panel, { start, start, start + c.move });
    EXPECT_EQ(panel->tool<BrushTool>(ToolId::Brush).state().brushWidth(), c.width);
    stage->pointerUp(panel->localToGlobal(start + c.move));
}

// The move (80, 80) changes x + y by 160 and adds 20 to the still width: 1 becomes 21 for the
// brush, 15 becomes 35 for the eraser. With (80, -80) the sum is 0 and the width stays 1 although
// the pointer travelled about 113 units, so distance is not what counts.
INSTANTIATE_TEST_SUITE_P(Cases, PanelBrushWidth,
    ::testing::Values(WidthCase { "still brush", true, "brushButton", { 0, 0 }, 1 },
        WidthCase { "still eraser", true, "clearButton", { 0, 0 }, 15 },
        WidthCase { "brush (80, 80) on the wide panel", true, "brushButton", { 80, 80 }, 21 },
        WidthCase { "brush (80, -80) on the wide panel", true, "brushButton", { 80, -80 }, 1 },
        WidthCase { "brush (80, 80) on a half panel", false, "brushButton", { 80, 80 }, 21 },
        WidthCase { "brush (80, -80) on a half panel", false, "brushButton", { 80, -80 }, 1 },
        WidthCase { "eraser (80, 80) on a half panel", false, "clearButton", { 80, 80 }, 35 }));

TEST_F(PanelBrushTest, EraserCommitsEvery26SamplesAndTheNextRibbonStartsOnItsEnd)
{
    const auto panel = widePanel();
    focus(*panel);
    // The eraser leaves white, which would not show on white paper.
    panel->canvasBitmap->fillAll(0xFF000000);
    choose(QStringLiteral("clearButton"));
    const QList<QPointF> path = line({ 40, 100 }, { 4, 1 }, 40);

    drag(*panel, path.first(26));
    // The commit does not empty the ribbon: two points stay as the start of the next one, so that
    // no gap opens between them.
    EXPECT_EQ(panel->tool<BrushTool>(ToolId::Brush).state().ribbon().points().size(), 2)
        << "the 26th sample commits";
    EXPECT_EQ(panel->canvas->commandCount(), 0u);
    EXPECT_EQ(pixelAt(*panel, path[12]), qRgb(255, 255, 255)) << "erased before the release";

    // The moves continue the same press; a second drag() would press again and begin a new stroke.
    for (const QPointF& at : path.sliced(26)) {
        stage->pointerMove(panel->localToGlobal(at));
        clock.runFrames(1);
    }
    // The 2 points carried over and the 14 samples from path[26] to path[39].
    EXPECT_EQ(panel->tool<BrushTool>(ToolId::Brush).state().ribbon().points().size(), 16);
    stage->pointerUp(panel->localToGlobal(path.last()));
    EXPECT_EQ(pixelAt(*panel, path[33]), qRgb(255, 255, 255));
    EXPECT_EQ(pixelAt(*panel, (path[25] + path[26]) / 2), qRgb(255, 255, 255)) << "where the ribbons meet";
}

struct StraightCase {
    const char* name;
    const char* tool;
    QPointF step;
};

void PrintTo(const StraightCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelBrushStraight : public PanelBrushTest, public ::testing::WithParamInterface<StraightCase> { };

// A mouse drags along one axis, 5 units a frame: the brush is 2 units wide, the eraser 15 (and
// commits every 26 samples). The brush inks white paper, the eraser whitens black paper; both reach
// from the press to the release, and within the band nothing of the paper is left, neither a gap
// where the eraser's ribbons meet nor a seam where two pieces do.
TEST_P(PanelBrushStraight, ADragAlongOneAxisDrawsItsWholeLength)
{
    const StraightCase& c = GetParam();
    // Compares the text; == on the two char pointers would compare addresses.
    const bool eraser = QLatin1StringView(c.tool) == QLatin1StringView("clearButton");
    const auto panel = widePanel();
    focus(*panel);
    choose(QString::fromLatin1(c.tool));
    panel->canvasBitmap->fillAll(eraser ? 0xFF000000 : 0xFFFFFFFF);
    const QPointF press(60, 60);
    const QList<QPointF> path = line(press, c.step, 40);
    drag(*panel, path);
    stage->pointerUp(panel->localToGlobal(path.last()));

    // The pixels up to `inner` units either side of the path, press to release.
    const QRgb ink = eraser ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    // The eraser is checked to 6.5 units either side, one unit short of its edge, where pixels may
    // be blended. The brush is checked along its centre line.
    const double inner = eraser ? 15.0 / 2 - 1 : 0;
    const QPointF along = c.step / std::hypot(c.step.x(), c.step.y());
    const QPointF across(-along.y(), along.x());
    const double length = QLineF(press, path.last()).length();
    int checked = 0;
    // The raster has two pixels to a unit, so steps of 0.5 advance one pixel. The path is 39 steps
    // of 5, or 195 units, which gives 391 positions along it.
    for (double t = 0; t <= length; t += 0.5) {
        for (double o = -inner; o <= inner; o += 0.5) {
            const QPointF at = press + t * along + o * across;
            ASSERT_EQ(pixelAt(*panel, at), ink) << "at " << t << " along, " << o << " across";
            ++checked;
        }
    }
    // Guards against loops that hardly ran: the brush makes 391 checks, the eraser 27 across at
    // each position.
    EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelBrushStraight,
    ::testing::Values(StraightCase { "brush, horizontal", "brushButton", { 5, 0 } },
        StraightCase { "brush, vertical", "brushButton", { 0, 5 } },
        StraightCase { "eraser, horizontal", "clearButton", { 5, 0 } },
        StraightCase { "eraser, vertical", "clearButton", { 0, 5 } }));

class PanelBrushOnCaption : public PanelBrushTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(PanelBrushOnCaption, EraserRemovesTheCaptionAndNeitherToolDraws)
{
    const QString tool = QString::fromLatin1(GetParam());
    const auto panel = halfPanel();
    focus(*panel);
    choose(tool);
    // Grey paper shows the eraser's white as well as the brush's ink; on white paper an erased
    // mark would go unnoticed.
    constexpr QRgb grey = 0xFF808080;
    panel->canvasBitmap->fillAll(grey);
    auto caption = make<ArabicTextBox>(QStringLiteral("caption"), 200);
    caption->setName(QStringLiteral("text"));
    caption->setPosition(120, 100);
    panel->addChild(caption);
    ASSERT_FALSE(caption->children().empty());
    // The bounds are taken in the panel's coordinates because drag() expects panel units. The
    // press then lands on the caption's text line, not on the panel itself.
    const QPointF onLine = caption->children().front()->bounds(panel.get()).center();

    drag(*panel, line(onLine, { 3, 2 }, 10));
    EXPECT_FALSE(panel->tool<BrushTool>(ToolId::Brush).state().draw());
    stage->pointerUp(panel->localToGlobal(onLine));
    // The eraser must have detached the caption and the brush must have left it in place. The
    // test's own pointer keeps the caption alive after its removal.
    EXPECT_EQ(caption->parent() == panel.get(), tool == "brushButton");
    // The box around pixels whose RGB differs from the grey, alpha masked off; empty means the
    // picture is untouched.
    EXPECT_TRUE(panel->canvasBitmap->colorBounds(0xFFFFFF, grey & 0xFFFFFF, ColorMatch::Differs).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tools, PanelBrushOnCaption, ::testing::Values("clearButton", "brushButton"));

TEST_F(PanelBrushTest, MarkerPressSamplesLikeTheBrushOnlyInAHalfPanel)
{
    for (const auto& panel : { halfPanel(), widePanel() }) {
        focus(*panel);
        choose(QStringLiteral("markerButton"));
        drag(*panel, line({ 60, 60 }, { 5, 4 }, 5));
        EXPECT_EQ(
            panel->tool<BrushTool>(ToolId::Brush).state().draw(), panel->panelKind() == PanelKind::Half);
        stage->pointerUp(panel->localToGlobal({ 60, 60 }));
        EXPECT_FALSE(panel->tool<BrushTool>(ToolId::Brush).state().draw());
        // Goes back to the page and waits out the tween, so the next panel in the loop is again
        // focused from page mode.
        tap(*static_cast<Strip*>(panel->parent())->buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
    }
}

} // namespace
} // namespace ink
