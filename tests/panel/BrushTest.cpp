#include "panel/Brush.h"

#include "display/Graphics.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

const BrushRules::Uniform half = [] { return 0.5; };

struct Frame {
    QPointF pointer;
    int width;
    qsizetype samples;
};

// Frames of a stroke that starts where the panel's first pointer position was, (100, 100).
TEST(BrushTest, FramesSetTheWidthFromSpeedAndSampleByTheRules)
{
    struct Case {
        const char* name;
        BrushMode mode;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        { "still brush", BrushMode::Brush, { { { 100, 100 }, 1, 1 }, { { 100, 100 }, 1, 1 } } },
        { "still eraser", BrushMode::Eraser, { { { 100, 100 }, 15, 1 }, { { 100, 100 }, 15, 1 } } },
        { "fast along (1, 1), then along (1, -1)", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 180, 180 }, 21, 2 }, { { 260, 100 }, 1, 3 } } },
        { "horizontal drag adds nothing after the first", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 110, 100 }, 2, 1 }, { { 120, 100 }, 2, 1 } } },
        { "vertical drag from the start adds nothing until x moves", BrushMode::Brush,
            { { { 100, 100 }, 1, 1 }, { { 100, 110 }, 2, 1 }, { { 104, 114 }, 2, 2 }, { { 104, 124 }, 2, 3 },
                { { 104, 134 }, 2, 4 } } },
    };
    for (const Case& c : cases) {
        Brush brush({ 100, 100 });
        Graphics layer;
        brush.useSettings(c.mode, 0x123456);
        brush.start();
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
    EXPECT_EQ(brush.brushWidth(), 5);
    EXPECT_EQ(brush.brushThickness(), 1.5);
    EXPECT_EQ(brush.color(), 0);
    brush.useSettings(BrushMode::Eraser, 0x123456);
    EXPECT_EQ(brush.brushThickness(), 15);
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

    brush.start();
    EXPECT_TRUE(brush.draw());
    for (const QPointF& at : { QPointF(10, 10), QPointF(20, 25), QPointF(30, 35) })
        brush.frame(at, layer, half);
    EXPECT_EQ(brush.ribbon().points().size(), 3);
    EXPECT_EQ(brush.ribbon().colorPart(), QList<std::int32_t>(3, 0x123456));
    EXPECT_GT(layer.commandCount(), 0u);

    brush.startNewRibbon();
    EXPECT_TRUE(brush.draw());
    brush.frame({ 40, 35 }, layer, half);
    ASSERT_EQ(brush.ribbon().points().size(), 1);
    EXPECT_EQ(brush.ribbon().points()[0].pt, QPointF(40, 35)) << "a new ribbon's first sample needs no move";

    brush.stop();
    EXPECT_FALSE(brush.draw());
    EXPECT_TRUE(brush.ribbon().points().isEmpty());
    brush.frame({ 50, 50 }, layer, half);
    EXPECT_TRUE(brush.ribbon().points().isEmpty());
}

} // namespace
