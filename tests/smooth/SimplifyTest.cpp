#include "smooth/Simplify.h"

#include "smooth/SmoothTestSupport.h"

namespace ink {
namespace {

QList<QPointF> line(int count)
{
    QList<QPointF> points;
    for (int x = 0; x < count; ++x)
        points.append(QPointF(x, 0));
    return points;
}

const QList<QPointF> zigzag { { 0, 0 }, { 1, 2 }, { 2, 0 }, { 3, 2 }, { 4, 0 }, { 5, 2 }, { 6, 0 },
    { 7, 2 } };
const QList<QPointF> corner { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 3 } };
const QList<QPointF> pause { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 3, 0 }, { 3, 0 }, { 6, 0 } };

struct SimplifyCase {
    const char* name;
    QList<QPointF> points;
    int lookAhead;
    double tolerance;
    QList<QPointF> expected;
};

TEST(SimplifyTest, KeepsTheFarthestPointOfEachWindowThatStaysNearItsChord)
{
    const SimplifyCase cases[] = {
        { "straight line", line(10), 3, 1.2, { { 0, 0 }, { 3, 0 }, { 6, 0 }, { 9, 0 } } },
        { "zigzag", zigzag, 3, 1.2, { { 0, 0 }, { 3, 2 }, { 6, 0 }, { 7, 2 } } },
        { "a corner shortens the window", corner, 3, 0.5, { { 0, 0 }, { 2, 0 }, { 2, 3 } } },
        { "look-ahead cut to the list", line(5), 10, 1.2, { { 0, 0 }, { 4, 0 } } },
        { "one point", { { 4, 5 } }, 3, 1.2, { { 4, 5 } } },
        { "two points", { { 4, 5 }, { 40, 50 } }, 3, 1.2, { { 4, 5 }, { 40, 50 } } },
        { "tolerance 0", zigzag, 3, 0, { { 0, 0 } } },
        { "negative tolerance", line(10), 3, -1, { { 0, 0 } } },
        // A chord or an offset of zero length has no angle; it counts as 0, so a pause in the
        // samples does not hold the window back...
        { "repeated points", pause, 3, 1.2, { { 0, 0 }, { 0, 0 }, { 6, 0 } } },
        // ...and with tolerance 0 no window passes, even one made only of repeated points.
        { "repeated points, tolerance 0", pause, 3, 0, { { 0, 0 } } },
        // A loop back to its start has a zero-length chord, so everything in between goes.
        { "return to the start", { { 0, 0 }, { 10, 10 }, { 0, 0 } }, 2, 1.2, { { 0, 0 }, { 0, 0 } } },
    };
    for (const SimplifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Simplify::simplifyLang(c.points, c.lookAhead, c.tolerance), c.expected);
    }
}

TEST(SimplifyTest, DefaultsAreLookAheadTenAndToleranceFour)
{
    QList<QPointF> bumps;
    for (int x = 0; x < 12; ++x)
        bumps.append(QPointF(x, (x % 2) * 3));
    const QList<QPointF> expected { { 0, 0 }, { 10, 0 }, { 11, 3 } };
    EXPECT_EQ(Simplify::simplifyLang(bumps), expected);
}

TEST(SimplifyTest, ReturnsTheInputItselfOnlyWhenThereIsNothingToDo)
{
    const QList<QPointF> points = line(6);
    for (int lookAhead : { 1, 0, -5 }) {
        SCOPED_TRACE(lookAhead);
        const QList<QPointF> result = Simplify::simplifyLang(points, lookAhead, 1.2);
        EXPECT_EQ(result.constData(), points.constData());
    }
    EXPECT_TRUE(Simplify::simplifyLang({}, 3, 1.2).isEmpty());

    // Even when nothing is dropped the result is a list of its own.
    const QList<QPointF> pair { { 0, 0 }, { 1, 1 } };
    const QList<QPointF> kept = Simplify::simplifyLang(pair, 3, 1.2);
    EXPECT_EQ(kept, pair);
    EXPECT_NE(kept.constData(), pair.constData());
}

struct WindowCase {
    qsizetype start;
    qsizetype window;
    double tolerance;
    qsizetype expected;
};

TEST(SimplifyTest, WindowTestShrinksTheWindowUntilItPasses)
{
    const WindowCase cases[] = {
        { 0, 3, 1.2, 3 }, // every point within 1.2 of the chord to (2, 1)
        { 0, 3, 0.5, 2 }, // (2, 0) lies 0.89 off that chord; the window to (2, 0) passes
        { 3, 3, 1.2, 2 }, // cut at the last point
        { 5, 3, 1.2, 0 }, // nothing after the last point
        { 0, 3, 0, 0 },
        { 0, 0, 1.2, 0 },
        { 6, 3, 1.2, 0 }, // not an index
        { -1, 3, 1.2, 0 },
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
            << "start " << c.start << ", window " << c.window << ", tolerance " << c.tolerance);
        EXPECT_EQ(Simplify::recursiveToleranceBar(corner, c.start, c.window, c.tolerance), c.expected);
    }
}

} // namespace
} // namespace ink
