/*
 * Checks the cardinal curve by its number of points, against the Catmull-Rom curve at tension 0.5,
 * and at the middle of a segment for several tensions. Loop and tension are shared settings that
 * are not passed to compute, so each test sets what it needs before the call.
 */
#include "smooth/SmoothTestSupport.h"

namespace ink {
namespace {

using CardinalTest = CurveFixture;

const QList<QPointF> hook { { 0, 0 }, { 16, 0 }, { 32, 32 } };
const QList<QPointF> scribble { { 3, 7 }, { 40, -12 }, { 55, 30 }, { 20, 61 }, { -8, 33 } };

TEST_F(CardinalTest, FewHandlesAndTheClosingPoint)
{
    EXPECT_TRUE(Cardinal::compute({}).isEmpty());
    EXPECT_TRUE(Cardinal::compute({ { 1, 2 } }).isEmpty());
    // Two segments of 11 points. Closed, there are three segments and one closing point, 34 in
    // all; a single handle gives 11 + 1 = 12.
    EXPECT_EQ(Cardinal::compute(hook).size(), 22);

    Cardinal::settings().setLoop(Loop::Closed);
    EXPECT_TRUE(Cardinal::compute({}).isEmpty());
    EXPECT_EQ(Cardinal::compute({ { 1, 2 } }), QList<QPointF>(12, QPointF(1, 2)));
    const QList<QPointF> closed = Cardinal::compute(hook);
    EXPECT_EQ(closed.size(), 34);
    EXPECT_EQ(closed.last(), hook.first());
}

TEST_F(CardinalTest, TensionHalfIsTheCatmullRomCurve)
{
    Cardinal::settings().setTension(0.5);
    for (Loop loop : { Loop::Open, Loop::Closed }) {
        SCOPED_TRACE(loop == Loop::Open ? "open" : "closed");
        Cardinal::settings().setLoop(loop);
        CatmullRom::settings().setLoop(loop);
        // Open, the five handles give 48 points, and removing those at 36, 24, 12 and 0 leaves 44.
        // Closed, there are 61, and removing from 48 down to 0 leaves 56. Going backwards keeps
        // the lower indexes valid.
        QList<QPointF> expected = CatmullRom::compute(scribble);
        // Catmull-Rom starts each segment with its handle once more; the cardinal curve does not.
        for (qsizetype i = expected.size() - (loop == Loop::Closed ? 1 : 0) - 12; i >= 0; i -= 12)
            expected.removeAt(i);
        const QList<QPointF> points = Cardinal::compute(scribble);
        ASSERT_EQ(points.size(), expected.size());
        for (qsizetype i = 0; i < points.size(); ++i)
            expectNear(points[i], expected[i]);
    }
}

TEST_F(CardinalTest, TensionScalesTheTangents)
{
    // At t = 0.5 a segment is at (p1 + p2) / 2 + T ((p2 - p0) - (p3 - p1)) / 8.
    struct {
        double tension;
        // The first segment's p0 is the last handle, so the formula gives (8, 0) + T (-6, -8): (2,
        // -8) for tension 1 and (26, 24) for -3.
        QPointF middle;
    } const cases[] = { { 1, { 2, -8 } }, { 0.5, { 5, -4 } }, { 0, { 8, 0 } }, { -3, { 26, 24 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tension);
        Cardinal::settings().setTension(c.tension);
        const QList<QPointF> points = Cardinal::compute(hook);
        expectNear(points[0], hook[0]);
        expectNear(points[5], c.middle);
        expectNear(points[10], hook[1]);
    }
}

} // namespace
} // namespace ink
