#include "smooth/SmoothTestSupport.h"

namespace ink {
namespace {

using CatmullRomTest = CurveFixture;

// Chosen so that the wrapped neighbours and clamped ones would give different curves.
const QList<QPointF> hook { { 0, 0 }, { 16, 0 }, { 32, 32 } };

struct CountCase {
    qsizetype handles;
    Loop loop;
    qsizetype points;
};

TEST_F(CatmullRomTest, OneSegmentPerGapOrPerHandleWhenClosed)
{
    const CountCase cases[] = {
        { 0, Loop::Open, 0 },
        { 1, Loop::Open, 0 },
        { 2, Loop::Open, 12 },
        { 3, Loop::Open, 24 },
        { 0, Loop::Closed, 0 },
        { 1, Loop::Closed, 13 },
        { 3, Loop::Closed, 37 },
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handles << (c.loop == Loop::Open ? " open" : " closed"));
        CatmullRom::settings().setLoop(c.loop);
        const QList<QPointF> points = CatmullRom::compute(hook.first(c.handles));
        EXPECT_EQ(points.size(), c.points);
        if (c.loop == Loop::Closed && c.handles > 0) {
            EXPECT_EQ(points.last(), hook.first());
        }
    }
}

TEST_F(CatmullRomTest, SegmentsBeginWithTheirHandleTwiceAndPassThroughTheNext)
{
    const QList<QPointF> points = CatmullRom::compute(hook);
    ASSERT_EQ(points.size(), 24);
    EXPECT_EQ(points[0], hook[0]);
    EXPECT_EQ(points[1], hook[0]);
    expectNear(points[11], hook[1]);
    EXPECT_EQ(points[12], hook[1]);
    EXPECT_EQ(points[13], hook[1]);
    expectNear(points[23], hook[2]);
}

TEST_F(CatmullRomTest, OpenCurveStillTakesItsOuterNeighboursAroundTheList)
{
    const QList<QPointF> points = CatmullRom::compute(hook);
    // At t = 0.5 a segment is at (-p0 + 9 p1 + 9 p2 - p3) / 16.
    expectNear(points[6], { 5, -4 }); // p0 is the last handle, not (7, -2) from the first
    expectNear(points[18], { 27, 18 }); // p3 is the first handle, not (25, 16) from the last
}

} // namespace
} // namespace ink
