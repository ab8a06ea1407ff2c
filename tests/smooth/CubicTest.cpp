/*
 * Checks the quadratic pieces that Cubic builds from a list of handles: how many samples the
 * precision gives, where pieces begin and end, and how a closed loop changes the first one. Loop
 * and precision are shared settings read by compute, so they are set before the call.
 */
#include "smooth/SmoothTestSupport.h"

namespace ink {
namespace {

using CubicTest = CurveFixture;

const QList<QPointF> arch { { 0, 0 }, { 10, 10 }, { 20, 0 } };

TEST_F(CubicTest, NoHandleGivesNoPointAndOneHandleElevenCopies)
{
    EXPECT_TRUE(Cubic::compute({}).isEmpty());
    const QPointF h(3.5, -2);
    EXPECT_EQ(Cubic::compute({ h }), QList<QPointF>(11, h));
}

struct CountCase {
    double precision;
    qsizetype perHandle;
};

TEST_F(CubicTest, EachHandleGivesOnePieceOfSamples)
{
    // Ten steps of 0.1 add up to just under 1 in doubles, which leaves room for an eleventh
    // sample, while steps of 0.25 and 0.5 reach 1 exactly. A precision of 0 counts like 0.01, and
    // 5 like 1.
    const CountCase cases[] = {
        { 0.01, 100 },
        { 0.1, 11 },
        { 0.2, 5 },
        { 0.25, 4 },
        { 0.5, 2 },
        { 1, 1 },
        { 5, 1 },
        { 0, 100 },
    };
    for (Loop loop : { Loop::Open, Loop::Closed }) {
        Cubic::settings().setLoop(loop);
        for (const CountCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                << "precision " << c.precision << (loop == Loop::Open ? " open" : " closed"));
            Cubic::settings().setPrecision(c.precision);
            EXPECT_EQ(Cubic::compute(arch).size(), 3 * c.perHandle);
        }
    }
}

TEST_F(CubicTest, OpenCurveRunsFromFirstToLastHandleThroughMidpoints)
{
    const QList<QPointF> points = Cubic::compute(arch);
    // Three pieces of 11 samples, at indexes 0 to 10, 11 to 21 and 22 to 32.
    ASSERT_EQ(points.size(), 33);
    EXPECT_EQ(points.first(), arch.first());
    expectNear(points.last(), arch.last());
    // Pieces meet at the midpoints, in two practically equal points.
    expectNear(points[10], { 5, 5 });
    expectNear(points[11], { 5, 5 });
    expectNear(points[21], { 15, 5 });
    // The middle piece is the quadratic from (5, 5) over (10, 10) to (15, 5).
    expectNear(points[16], { 10, 7.5 });
    // The first piece's control point is its start, so it is straight.
    for (qsizetype i = 0; i < 11; ++i)
        EXPECT_NEAR(points[i].x(), points[i].y(), 1e-9) << i;
}

TEST_F(CubicTest, PrecisionOneSamplesEachPieceAtItsStart)
{
    Cubic::settings().setPrecision(1);
    EXPECT_EQ(Cubic::compute(arch), (QList<QPointF> { { 0, 0 }, { 5, 5 }, { 15, 5 } }));
}

TEST_F(CubicTest, ClosedCurveStartsAndEndsBetweenLastAndFirstHandle)
{
    Cubic::settings().setLoop(Loop::Closed);
    const QList<QPointF> points = Cubic::compute(arch);
    ASSERT_EQ(points.size(), 33);
    // The midpoint of the last handle (20, 0) and the first (0, 0). The first piece runs from
    // there over (0, 0) to (5, 5), so its middle is at (10 + 5) / 4 = 3.75 and 5 / 4 = 1.25.
    EXPECT_EQ(points.first(), QPointF(10, 0));
    expectNear(points.last(), { 10, 0 });
    // The first piece now bends around the first handle.
    expectNear(points[5], { 3.75, 1.25 });
}

} // namespace
} // namespace ink
