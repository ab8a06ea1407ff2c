#include "panel/Marker.h"

#include "display/Graphics.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "panel/MidPoint.h"
#include "support/PixelDifference.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace ink;

namespace {

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;

// The layer committed as a panel commits it: into a white picture at twice its size, smoothed.
RasterPtr committed(const Graphics& layer, QSize panelSize = { 60, 40 })
{
    RasterPtr picture = Raster::create(panelSize.width() * 2, panelSize.height() * 2, Transparency::Opaque);
    picture->draw(layer, QTransform::fromScale(2, 2), Smoothing::On);
    return picture;
}

// The marked pixels of one column of the picture.
int markedInColumn(const Raster& picture, int x)
{
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y)
        marked += picture.pixel(x, y) != 0xFFFFFFFF;
    return marked;
}

void drawFrames(Marker& marker, Graphics& layer, const std::vector<QPointF>& pointers, std::uint32_t colour)
{
    for (const QPointF& pointer : pointers)
        marker.frame(pointer, colour, layer);
}

TEST(MarkerTest, ALineThreeUnitsWideIsSixPixelsHighAfterTheCommit)
{
    Marker marker;
    Graphics layer;
    marker.start();
    drawFrames(marker, layer, { { 5, 10 }, { 20, 10 }, { 35, 10 }, { 50, 10 } }, red);
    const RasterPtr picture = committed(layer);
    for (const int x : { 20, 50, 80 }) {
        EXPECT_EQ(markedInColumn(*picture, x), 6) << "column " << x;
        EXPECT_EQ(picture->pixel(x, 18), 0xFFFF0000) << "column " << x;
    }
    // The round caps reach half the width beyond the first and last samples.
    EXPECT_EQ(markedInColumn(*picture, 7), 6);
    EXPECT_EQ(markedInColumn(*picture, 5), 0);
    EXPECT_EQ(markedInColumn(*picture, 103), 0);
}

TEST(MarkerTest, EveryFrameAddsASampleAndRebuildsTheWholeLine)
{
    Marker marker;
    Graphics layer;
    marker.start();
    drawFrames(marker, layer, { { 10, 10 }, { 10, 10 }, { 10, 10 } }, red);
    EXPECT_EQ(marker.markerPoints(), (std::vector<QPointF> { { 10, 10 }, { 10, 10 }, { 10, 10 } }));
    drawFrames(marker, layer, { { 30, 20 }, { 40, 30 } }, blue);
    // Line style, move, one curve per later sample, the straight end: nothing of earlier frames.
    EXPECT_EQ(layer.commandCount(), 1 + 1 + 4 + 1u);
    // The colour is read at every frame, so the whole line takes the last one.
    const RasterPtr picture = committed(layer);
    EXPECT_EQ(picture->pixel(20, 20), 0xFF0000FF);
    EXPECT_EQ(picture->pixel(80, 60), 0xFF0000FF);
}

TEST(MarkerTest, TheLinePassesThroughTheMiddlesOfItsSegmentsAndEndsAtTheLastSample)
{
    const std::vector<QPointF> zigzag = { { 5, 5 }, { 25, 35 }, { 45, 5 }, { 55, 30 } };
    Graphics layer;
    Marker::drawLine(zigzag, red, layer);
    const RasterPtr picture = committed(layer);
    for (const QPointF through :
        { QPointF(5, 5), QPointF(15, 20), QPointF(35, 20), QPointF(50, 17.5), QPointF(55, 30) }) {
        const QPoint pixel = (through * 2).toPoint();
        EXPECT_EQ(picture->pixel(pixel.x(), pixel.y()), 0xFFFF0000) << through.x() << ", " << through.y();
    }
    // The curve turns at the middles: it never reaches the inner corners of the samples.
    EXPECT_EQ(picture->pixel(50, 70), 0xFFFFFFFF);
    EXPECT_EQ(picture->pixel(90, 10), 0xFFFFFFFF);
}

TEST(MarkerTest, OneSampleShowsADotOfTheLineWidth)
{
    Marker marker;
    Graphics layer;
    marker.start();
    marker.frame({ 20, 20 }, red, layer);
    const RasterPtr picture = committed(layer);
    EXPECT_EQ(picture->pixel(40, 40), 0xFFFF0000);
    EXPECT_GE(markedInColumn(*picture, 40), 5);
    EXPECT_LE(markedInColumn(*picture, 40), 6);
}

TEST(MarkerTest, FramesOutsideAStrokeChangeNothing)
{
    Marker marker;
    Graphics layer;
    marker.frame({ 10, 10 }, red, layer);
    EXPECT_TRUE(marker.markerPoints().empty());
    EXPECT_EQ(layer.commandCount(), 0u);

    marker.start();
    drawFrames(marker, layer, { { 10, 10 }, { 20, 20 } }, red);
    marker.stop();
    EXPECT_FALSE(marker.markerDraw());
    EXPECT_TRUE(marker.markerPoints().empty());
    const std::size_t drawn = layer.commandCount();
    marker.frame({ 30, 30 }, red, layer);
    EXPECT_EQ(layer.commandCount(), drawn);
}

// The same line stroked as a single path, for comparison with the marker's paths.
void drawAsOnePath(const std::vector<QPointF>& points, std::uint32_t colour, Graphics& layer)
{
    layer.lineStyle(Marker::lineWidth, colour, 1);
    layer.moveTo(points.front().x(), points.front().y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF end = midPointBtw(points[i - 1], points[i]);
        layer.curveTo(points[i - 1].x(), points[i - 1].y(), end.x(), end.y());
    }
    layer.lineTo(points.back().x(), points.back().y());
}

// A hand's line that wanders over a 120 x 80 panel and crosses itself, samples a few units apart.
std::vector<QPointF> wanderingLine(int samples)
{
    std::vector<QPointF> points;
    for (int k = 0; k < samples; ++k)
        points.emplace_back(60 + 45 * std::sin(k / 17.0) + 6 * std::sin(k / 2.3),
            40 + 28 * std::sin(k / 11.0 + 1) + 5 * std::cos(k / 3.7));
    return points;
}

QImage seen(const Graphics& layer, const QTransform& toTarget, QSize size)
{
    QImage target(size, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    Renderer::render(painter, layer, toTarget);
    return target;
}

// The line is stroked as several paths so that a frame need not stroke all of it again; where the
// paths meet, their round ends overlap at full opacity, so the line looks as one path would. Only
// antialiased edge pixels differ, where two paths meet or cross and their edges add up.
TEST(MarkerTest, TheLineInSeveralPathsLooksLikeOnePath)
{
    const std::vector<QPointF> points = wanderingLine(200);
    Graphics inPaths;
    Marker::drawLine(points, blue, inPaths);
    Graphics onePath;
    drawAsOnePath(points, blue, onePath);
    ASSERT_GT(inPaths.commandCount(), onePath.commandCount()) << "the line is in several paths";

    const struct {
        const char* name;
        QTransform toTarget;
        QSize size;
    } views[] = {
        { "committed at twice the size", QTransform::fromScale(2, 2), { 240, 160 } },
        { "the focused wide panel on screen", QTransform().translate(140, 0).rotate(90).scale(1.61, 1.61),
            { 140, 200 } },
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        const PixelDifference difference = pixelDifference(
            seen(inPaths, view.toTarget, view.size), seen(onePath, view.toTarget, view.size));
        EXPECT_LE(difference.largest, 96);
        EXPECT_LT(difference.pixels * 50, difference.inked) << "fewer than 2% of the line's pixels differ";
    }
}

} // namespace
