#include "panel/Marker.h"

#include "display/Graphics.h"
#include "display/Raster.h"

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

} // namespace
