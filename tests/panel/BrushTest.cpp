/*
 * Drives a brush frame by frame and checks its width, samples and drawing. Settings are chosen
 * first, then start takes the press point as the first sample. Each frame of a stroke sets the
 * width from the move since the previous pointer position and may add a sample, until stop empties
 * the ribbon.
 */
#include "panel/Brush.h"

#include "display/Graphics.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// A fixed uniform value keeps the runs repeatable.
const BrushRules::Uniform half = [] { return 0.5; };

struct Frame {
    QPointF pointer;
    int width;
    // The ribbon's total after the frame, not the number added by it.
    qsizetype samples;
};

// Frames of a stroke pressed where the panel's first pointer position was, (100, 100): the press
// point is the first sample, and every move brings one more.
TEST(BrushTest, FramesSetTheWidthFromSpeedAndSampleEveryMove)
{
    struct Case {
        const char* name;
        BrushMode mode;
        std::vector<Frame> frames;
    };
    // The width needs a change of x + y, a sample only a move on either axis. From (180, 180) to
    // (260, 100) the sum stays the same, so the width falls to 1 while a third sample is taken.
    const Case cases[] = {
        { "still brush", BrushMode::Brush, { { { 100, 100 }, 1, 1 }, { { 100, 100 }, 1, 1 } } },
        { "still eraser", BrushMode::Eraser, { { { 100, 100 }, 15, 1 }, { { 100, 100 }, 15, 1 } } },
        { "fast along (1, 1), then along (1, -1)", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 180, 180 }, 21, 2 }, { { 260, 100 }, 1, 3 } } },
        { "horizontal drag", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 110, 100 }, 2, 2 }, { { 120, 100 }, 2, 3 } } },
        { "vertical drag", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 100, 110 }, 2, 2 }, { { 100, 120 }, 2, 3 }, { { 100, 120 }, 1, 3 },
                { { 100, 130 }, 2, 4 } } },
    };
    for (const Case& c : cases) {
        // The previous position equals the press point, so the first frame sees no move and gives
        // the bare thickness rounded down, 1 or 15.
        Brush brush({ 100, 100 });
        Graphics layer;
        brush.useSettings(c.mode, 0x123456);
        brush.start({ 100, 100 }, layer);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            brush.frame(c.frames[f].pointer, layer, half);
            EXPECT_EQ(brush.brushWidth(), c.frames[f].width) << c.name << ", frame " << f;
            EXPECT_EQ(brush.ribbon().points().size(), c.frames[f].samples) << c.name << ", frame " << f;
            EXPECT_EQ(brush.tempX(), c.frames[f].pointer.x()) << c.name << ", frame " << f;
            EXPECT_EQ(brush.tempY(), c.frames[f].pointer.y()) << c.name << ", frame " << f;
        }
    }
}

TEST(BrushTest, SettingsFollowTheMode)
{
    Brush brush;
    // Before a first frame the width is a fixed 5, not derived from the thickness.
    EXPECT_EQ(brush.brushWidth(), 5);
    EXPECT_EQ(brush.brushThickness(), 1.5);
    EXPECT_EQ(brush.color(), 0);
    brush.useSettings(BrushMode::Eraser, 0x123456);
    EXPECT_EQ(brush.brushThickness(), 15);
    // The eraser ignores the colour it is given and paints white.
    EXPECT_EQ(brush.color(), 0xFFFFFF);
    brush.useSettings(BrushMode::Brush, 0x123456);
    EXPECT_EQ(brush.brushThickness(), 1.5);
    EXPECT_EQ(brush.color(), 0x123456);
}

TEST(BrushTest, OnlyAStartedStrokeSamplesAndDraws)
{
    Brush brush({ 0, 0 });
    Graphics layer;
    brush.useSettings(BrushMode::Brush, 0x123456);
    brush.frame({ 10, 10 }, layer, half);
    EXPECT_FALSE(brush.draw());
    EXPECT_EQ(brush.tempX(), 0) << "the previous position stays while no stroke is on";
    EXPECT_TRUE(brush.ribbon().points().isEmpty());

    brush.start({ 10, 10 }, layer);
    EXPECT_TRUE(brush.draw());
    ASSERT_EQ(brush.ribbon().points().size(), 1);
    EXPECT_EQ(brush.ribbon().points()[0].pt, QPointF(10, 10)) << "the press point, unjittered";
    for (const QPointF& at : { QPointF(10, 10), QPointF(20, 25), QPointF(30, 35) })
        brush.frame(at, layer, half);
    // The press gives one sample, the frame at the same point none, and the two moves one each.
    EXPECT_EQ(brush.ribbon().points().size(), 3);
    EXPECT_EQ(brush.ribbon().colorPart(), QList<std::int32_t>(3, 0x123456));
    EXPECT_GT(layer.commandCount(), 0u);

    // A copy, because continueRibbon() changes the ribbon's own list.
    const QList<PointData> before = brush.ribbon().points();
    brush.continueRibbon();
    EXPECT_TRUE(brush.draw());
    ASSERT_EQ(brush.ribbon().points().size(), 2) << "the new ribbon starts on the old one's last two";
    EXPECT_EQ(brush.ribbon().points()[0].pt, before[1].pt);
    EXPECT_EQ(brush.ribbon().points()[1].pt, before[2].pt);
    // Compared with the raw pointer, this is no move, though the last sample's x carries the
    // jitter.
    brush.frame({ 30, 35 }, layer, half);
    EXPECT_EQ(brush.ribbon().points().size(), 2) << "still where the last sample was taken";
    brush.frame({ 40, 35 }, layer, half);
    EXPECT_EQ(brush.ribbon().points().size(), 3);

    brush.stop();
    EXPECT_FALSE(brush.draw());
    EXPECT_TRUE(brush.ribbon().points().isEmpty());
    brush.frame({ 50, 50 }, layer, half);
    EXPECT_TRUE(brush.ribbon().points().isEmpty());
}

} // namespace
