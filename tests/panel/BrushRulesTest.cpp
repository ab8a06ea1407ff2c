/*
 * Pins two rules of the brush with tables of cases: the width that follows from the pointer's move
 * between frames, and when a sample is taken, where it lies and what velocity it gets. The random
 * source is passed in, so a case can fix the jitter and count the draws.
 */
#include "panel/BrushRules.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

struct WidthCase {
    const char* name;
    double brushThickness;
    QPointF previous;
    QPointF pointer;
    int width;
};

TEST(BrushRulesTest, WidthGrowsWithTheChangeOfXPlusY)
{
    // The rows fit thickness + |dx + dy| / 8, rounded down: (80, 80) gives 1.5 + 20 = 21.5, so 21,
    // while (80, -80) sums to 0 and leaves 1.
    const WidthCase cases[] = {
        { "still brush", 1.5, { 40, 40 }, { 40, 40 }, 1 },
        { "still eraser", 15, { 40, 40 }, { 40, 40 }, 15 },
        { "(80, 80) in one frame", 1.5, { 10, 10 }, { 90, 90 }, 21 },
        { "(80, -80) adds nothing", 1.5, { 10, 90 }, { 90, 10 }, 1 },
        { "backwards counts the same", 1.5, { 90, 90 }, { 10, 10 }, 21 },
        { "exactly whole stays whole", 1.5, { 0, 0 }, { 3, 1 }, 2 },
        { "eraser fast", 15, { 0, 0 }, { 8, 0 }, 16 },
        { "one step along y", 1.5, { 0, 0 }, { 0, 3.9 }, 1 },
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(BrushRules::widthFor(c.brushThickness, c.previous, c.pointer), c.width) << c.name;
}

// A random source that returns the given value and counts how often it was asked.
struct CountingSource {
    double value;
    // Points to the test's own counter, so the count survives copies of the source and operator()
    // can be const.
    int* calls;
    double operator()() const
    {
        ++*calls;
        return value;
    }
};

struct SampleCase {
    const char* name;
    QList<QPointF> earlier; // the pts of the samples already taken
    // The raw pointer, without the jitter that the last pt carries. A move is judged against this,
    // but the velocity is the pointer minus that pt: (12, 50) - (12.05, 40) = (-0.05, 10).
    QPointF sampledAt; // where the pointer was at the last of them
    QPointF pointer;
    double uniform;
    bool taken;
    QPointF pt;
    QPointF vel;
};

TEST(BrushRulesTest, LaterSamplesNeedAMoveAlongEitherAxisAndGetJitterInX)
{
    // The jitter is a tenth of the uniform value: 0.5 moves x from 20 to 20.05, and 0.25 moves it
    // to 20.025.
    const SampleCase cases[] = {
        { "first sample where the pointer is, no jitter", {}, {}, { 12, 30 }, 0.5, true, { 12, 30 },
            { 0, 0 } },
        { "horizontal move", { { 12, 30 } }, { 12, 30 }, { 20, 30 }, 0.5, true, { 20.05, 30 }, { 8, 0 } },
        { "vertical move after the first", { { 12, 30 } }, { 12, 30 }, { 12, 40 }, 0.5, true, { 12.05, 40 },
            { 0, 10 } },
        { "vertical move after a jittered one", { { 12, 30 }, { 12.05, 40 } }, { 12, 40 }, { 12, 50 }, 0.5,
            true, { 12.05, 50 }, { -0.05, 10 } },
        { "diagonal move", { { 12, 30 } }, { 12, 30 }, { 20, 36 }, 0.25, true, { 20.025, 36 }, { 8, 6 } },
        { "smallest jitter", { { 12, 30 } }, { 12, 30 }, { 20, 36 }, 0, true, { 20, 36 }, { 8, 6 } },
        { "still pointer: the jitter is no move", { { 12, 30 }, { 12.05, 40 } }, { 12, 40 }, { 12, 40 }, 0.5,
            false, {}, {} },
    };
    for (const SampleCase& c : cases) {
        QList<PointData> points;
        for (const QPointF& pt : c.earlier)
            points.append(PointData { pt, 0, {}, {}, 3 });
        int calls = 0;
        const auto sample
            = BrushRules::sampleFor(points, c.sampledAt, c.pointer, 7, CountingSource { c.uniform, &calls });
        ASSERT_EQ(sample.has_value(), c.taken) << c.name;
        // The random source is drawn for jittered samples only, so a replay's sequence stays put.
        EXPECT_EQ(calls, c.taken && !c.earlier.isEmpty() ? 1 : 0) << c.name;
        // Cases that expect no sample end here, as there is nothing to dereference.
        if (!sample)
            continue;
        // Sums such as 20 + 0.05 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(sample->pt.x(), c.pt.x(), 1e-12) << c.name;
        EXPECT_NEAR(sample->pt.y(), c.pt.y(), 1e-12) << c.name;
        EXPECT_NEAR(sample->vel.x(), c.vel.x(), 1e-12) << c.name;
        EXPECT_NEAR(sample->vel.y(), c.vel.y(), 1e-12) << c.name;
        EXPECT_EQ(sample->time, 0) << c.name;
        EXPECT_EQ(sample->brushWidth, 7) << c.name;
        EXPECT_EQ(sample->color.r + sample->color.g + sample->color.b, 0) << c.name;
    }
}

TEST(BrushRulesTest, JitterStaysBelowATenth)
{
    // At x = 0 the sample's x is the jitter itself, unrounded by the addition.
    const QList<PointData> points { PointData { { -3, 0 }, 0, {}, {}, 1 } };
    int calls = 0;
    // The largest double below 1, so the product comes as near to the limit as it can.
    const double largestUniform = 0x1.fffffffffffffp-1;
    const auto sample
        = BrushRules::sampleFor(points, { -3, 0 }, { 0, 5 }, 1, CountingSource { largestUniform, &calls });
    ASSERT_TRUE(sample.has_value());
    EXPECT_LT(sample->pt.x(), BrushRules::maxJitter);
    // Shows that the jitter was applied at all; a plain 0 would pass the upper limit.
    EXPECT_GT(sample->pt.x(), 0.0999);
}

} // namespace
