/*
 * Checks how pen samples become a ribbon: the direction in which a side lies, the right and left
 * outlines built from positions and widths, and the coloured pieces drawn between them. The first
 * tests compare numbers; the drawing tests fill the outlines with calculatePoints, hand them to
 * drawCurve and read pixels of the rendered result. Angles are in degrees with y pointing down, so
 * the right side lies at the heading plus 90. The random tests use fixed seeds, so a failure can
 * be repeated.
 */
#include "panel/RibbonGeometry.h"

#include "display/Graphics.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>

using namespace ink;

namespace {

// The tolerance absorbs the rounding of sines and cosines, which seldom give whole coordinates
// exactly.
void expectNear(const QPointF& actual, const QPointF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

// Needs a width for each position, since widths is indexed by the position's index. The fields
// between position and width are left zero or empty.
QList<PointData> samples(const QList<QPointF>& pts, const QList<double>& widths)
{
    QList<PointData> points;
    for (qsizetype i = 0; i < pts.size(); ++i)
        points.append(PointData { pts[i], 0, {}, {}, widths[i] });
    return points;
}

// The headings of the segments that meet at a sample, and the angle expected for its right side.
struct AngleCase {
    double before;
    double after;
    double offset;
};

TEST(RibbonGeometryTest, OffsetAngleIsTheMeanPlus90UnlessTheTurnCrosses180)
{
    // From 45 to 135 the mean is 90 and the side 180. From -170 to 170 the plain mean would be 0,
    // pointing against the stroke, and the side 90; the expected -90 is the opposite side. The
    // exception needs one heading below -90 and the other above 90.
    const AngleCase cases[] = {
        { 0, 0, 90 },
        { 45, 135, 180 },
        { -90, 90, 90 }, // -90 is not below -90
        { -170, 170, -90 },
        { 170, -170, -90 },
        { -100, 100, -90 },
        { 180, 180, 270 },
        { -45, -135, 0 },
    };
    for (const AngleCase& c : cases)
        EXPECT_DOUBLE_EQ(RibbonGeometry::offsetAngle(c.before, c.after), c.offset)
            << c.before << " to " << c.after;

    // The turn from -170 to 170 puts the side where two segments at 180 put it.
    const QPointF at(10, 10);
    // The two angles are -90 and 270, unequal as numbers but one direction, so the points are
    // compared instead.
    expectNear(RibbonGeometry::offsetBy(at, 4, RibbonGeometry::offsetAngle(-170, 170)),
        RibbonGeometry::offsetBy(at, 4, RibbonGeometry::offsetAngle(180, 180)), "side");
}

TEST(RibbonGeometryTest, AnglesAreInDegreesWithYDown)
{
    // The headings go clockwise on the screen: east, south, west, north. West is 180 rather than
    // -180.
    EXPECT_DOUBLE_EQ(RibbonGeometry::angleOf({ 1, 0 }), 0);
    EXPECT_DOUBLE_EQ(RibbonGeometry::angleOf({ 0, 1 }), 90);
    EXPECT_DOUBLE_EQ(RibbonGeometry::angleOf({ -1, 0 }), 180);
    EXPECT_DOUBLE_EQ(RibbonGeometry::angleOf({ 0, -1 }), -90);
    expectNear(RibbonGeometry::offsetBy({ 1, 1 }, 2, 90), { 1, 3 }, "+90 is down the screen");
}

TEST(RibbonGeometryTest, OutlinesTakeTheStartEndAndMiddleWidths)
{
    // Eastwards along y = 0; right is +y. Widths 2, 4, 6, and the brush now at 8.
    const QList<PointData> points = samples({ { 0, 0 }, { 10, 0 }, { 20, 0 } }, { 2, 4, 6 });
    RibbonOutlines outlines;
    // The result is the index of the first entry computed, 0 here because the outlines start
    // empty.
    EXPECT_EQ(RibbonGeometry::calculatePoints(points, 8, outlines), 0);
    ASSERT_EQ(outlines.right.size(), 3);
    ASSERT_EQ(outlines.left.size(), 3);
    // A side lies half a width from its sample: 4 / 2 at the start and in the middle, 8 / 2 at the
    // end. The first sample's own 2 and the last one's 6 have no effect.
    expectNear(outlines.right[0], { 0, 2 }, "start takes the second width");
    expectNear(outlines.left[0], { 0, -2 }, "start, left");
    expectNear(outlines.right[1], { 10, 2 }, "middle takes its own width");
    expectNear(outlines.left[1], { 10, -2 }, "middle, left");
    expectNear(outlines.right[2], { 20, 4 }, "end takes the brush width");
    expectNear(outlines.left[2], { 20, -4 }, "end, left");

    // A right-angle turn south: the middle side is the mean direction (45) plus 90.
    const QList<PointData> turn = samples({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, { 2, 4, 6 });
    RibbonOutlines turned;
    RibbonGeometry::calculatePoints(turn, 8, turned);
    expectNear(turned.right[1], RibbonGeometry::offsetBy({ 10, 0 }, 2, 135), "turn, right");
    // The left side is opposite the right one: 135 + 180.
    expectNear(turned.left[1], RibbonGeometry::offsetBy({ 10, 0 }, 2, 315), "turn, left");
    // The last segment heads at 90, so right is at 180: half of 8 to the west of (10, 10).
    expectNear(turned.right[2], { 6, 10 }, "end heading south, right is west");
}

TEST(RibbonGeometryTest, FewSamplesGiveNoEnd)
{
    RibbonOutlines outlines;
    // A lone sample has no heading, so there is no side to place.
    RibbonGeometry::calculatePoints(samples({ { 5, 5 } }, { 3 }), 3, outlines);
    EXPECT_TRUE(outlines.right.isEmpty());
    EXPECT_TRUE(outlines.left.isEmpty());
    // Two samples give the start alone, with the second width: half of 6 to the west of (5, 5) is
    // (2, 5). An end first appears with the third sample.
    RibbonGeometry::calculatePoints(samples({ { 5, 5 }, { 5, 9 } }, { 3, 6 }), 6, outlines);
    ASSERT_EQ(outlines.right.size(), 1);
    expectNear(outlines.right[0], { 2, 5 }, "heading south, right is west");
    expectNear(outlines.left[0], { 8, 5 }, "heading south, left is east");
}

// Updating the outlines sample by sample gives exactly what a fresh computation gives.
TEST(RibbonGeometryTest, UpdatingSampleBySampleMatchesComputingAfresh)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-12, 12);
    std::uniform_int_distribution<int> width(1, 20);
    for (int stroke = 0; stroke < 5; ++stroke) {
        QList<PointData> points;
        // Kept through the whole stroke, while fresh starts empty at every sample.
        RibbonOutlines updated;
        QPointF at(100, 100);
        for (int n = 1; n <= 40; ++n) {
            at += QPointF(step(random), step(random));
            const int brushWidth = width(random);
            points.append(PointData { at, 0, {}, {}, double(brushWidth) });
            const qsizetype first = RibbonGeometry::calculatePoints(points, brushWidth, updated);
            // A new sample turns the former end into a middle, so that entry is computed again
            // along with the new end. With 5 samples the result is 3: entries 3 and 4 are new, 0
            // to 2 stay as they were.
            EXPECT_EQ(first, std::max(n - 2, 0)) << "stroke " << stroke << ", samples " << n;
            RibbonOutlines fresh;
            RibbonGeometry::calculatePoints(points, brushWidth, fresh);
            // The whole lists are compared, so an older entry that should have changed, or a
            // leftover one, fails as well.
            ASSERT_EQ(updated.right, fresh.right) << "stroke " << stroke << ", samples " << n;
            ASSERT_EQ(updated.left, fresh.left) << "stroke " << stroke << ", samples " << n;
        }
    }
}

// The pieces' reach is bisected with this test, so it must decide as the length does, on the very
// edge too: distances a few units of rounding either side of the length, tiny and huge ones, and
// points that are no number.
TEST(RibbonGeometryTest, CloserThanDecidesExactlyAsTheLengthDoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-600, 600);
    std::uniform_real_distribution<double> scale(-20, 20);
    auto expectSame = [](const QPointF& a, const QPointF& b, double distance) {
        // The comparison is strict: a distance equal to the length is not closer, and one that is
        // no number gives false.
        ASSERT_EQ(RibbonGeometry::closerThan(a, b, distance), QLineF(a, b).length() < distance)
            << a.x() << "," << a.y() << " to " << b.x() << "," << b.y() << " within " << distance;
    };
    for (int k = 0; k < 20000; ++k) {
        // Lengths are spread over powers of two from 2^-20 to 2^20, so no single magnitude
        // dominates.
        const double zoom = std::exp2(scale(random));
        const QPointF a(coordinate(random), coordinate(random));
        const QPointF b = a + zoom * QPointF(coordinate(random), coordinate(random)) / 600;
        const double length = QLineF(a, b).length();
        for (const double distance : { length, std::nextafter(length, 0.0), std::nextafter(length, infinity),
                 length * (1 + 1e-9), length * (1 - 1e-9), length * (1 + 1e-15), length * 2, length / 2 })
            expectSame(a, b, distance);
    }
    const QPointF origin(0, 0);
    // (3, 4) is exactly 5 away, so 5 must fail and the next number above it pass. The squares of
    // 1e-160 and 1e200 leave the normal range of a double, and -1 squared is positive, so
    // comparing bare squares would decide some of these pairs wrongly.
    for (const QPointF& b :
        { QPointF(3, 4), QPointF(1e-160, 1e-160), QPointF(1e200, 1e200), QPointF(nan, 1) })
        for (const double distance :
            { 5.0, std::nextafter(5.0, 6.0), 1e-160, 1e-300, 0.0, -1.0, 1e250, nan, infinity })
            expectSame(origin, b, distance);
}

// The size is in pixels and is not scaled, so the caller has to allow for the scale: 440 by 380 at
// scale 2 shows 220 by 190 units.
QImage rendered(const Graphics& layer, QSize size, double scale)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    layer.paintAll(painter);
    return image;
}

TEST(RibbonGeometryTest, PiecesReachFromTheFirstSampleToTheLastWithRoundEnds)
{
    // Eastwards along y = 20, 10 units wide: the first piece covers x 10..20 and the round start
    // before it, piece 1 x 20..40, piece 2 x 40..60, the last x 60..70 and the round end after it.
    const QList<PointData> points
        = samples({ { 10, 20 }, { 30, 20 }, { 50, 20 }, { 70, 20 } }, { 10, 10, 10, 10 });
    RibbonOutlines outlines;
    RibbonGeometry::calculatePoints(points, 10, outlines);
    // One colour for each sample. The first and last pieces are both green, which is why the two
    // in the middle differ from them and from each other.
    const QList<std::int32_t> colorPart { 0x00FF00, 0xFF0000, 0x0000FF, 0x00FF00 };
    const QRgb white = qRgb(255, 255, 255);
    const QRgb green = qRgb(0, 255, 0);

    Graphics all;
    RibbonGeometry::drawCurve(all, outlines, colorPart);
    const QImage image = rendered(all, { 90, 40 }, 1);
    EXPECT_EQ(image.pixel(4, 20), white) << "beyond the start";
    EXPECT_EQ(image.pixel(6, 20), green) << "the round start";
    // The centre of this pixel, (5.5, 15.5), is about 6.4 from the first sample, beyond the radius
    // of 5, though a square end would cover it.
    EXPECT_EQ(image.pixel(5, 15), white) << "the start is round, not square";
    EXPECT_EQ(image.pixel(10, 24), green);
    EXPECT_EQ(image.pixel(18, 20), green);
    EXPECT_EQ(image.pixel(19, 20), qRgb(255, 0, 0)) << "a piece reaches back over the one before";
    EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 24), qRgb(255, 0, 0));
    // The ribbon's lower edge is at y = 20 + 5 = 25.
    EXPECT_EQ(image.pixel(30, 26), white) << "beyond half the width";
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(50, 16), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(65, 20), green);
    EXPECT_EQ(image.pixel(73, 20), green) << "the round end";
    EXPECT_EQ(image.pixel(75, 20), white) << "beyond the end";
    EXPECT_EQ(image.pixel(74, 15), white) << "the end is round, not square";

    Graphics fromSecond;
    // Starting at piece 2 leaves out pieces 0 and 1, so x = 30 stays white, while piece 2 still
    // reaches back over x = 39.
    RibbonGeometry::drawCurve(fromSecond, outlines, colorPart, 2);
    const QImage second = rendered(fromSecond, { 90, 40 }, 1);
    EXPECT_EQ(second.pixel(30, 20), white);
    EXPECT_EQ(second.pixel(39, 20), qRgb(0, 0, 255));
    EXPECT_EQ(second.pixel(50, 20), qRgb(0, 0, 255));

    Graphics tooFew;
    RibbonOutlines two;
    RibbonGeometry::calculatePoints(points.first(2), 10, two);
    RibbonGeometry::drawCurve(tooFew, two, colorPart);
    // Outlines with a single entry have no second side to span a piece to, so not even a round end
    // is drawn.
    EXPECT_EQ(tooFew.commandCount(), 0u);
}

// Clamping t makes a point beyond an end measure to that end: from (13, 4) to the segment (0, 0)
// to (10, 0), t is 1.3, becomes 1, and the distance is 5. The ends must differ, or t is zero
// divided by zero.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Committed at twice the size, every pixel that lies a unit or more inside a ribbon of one colour
// is fully that colour, however short or long its pieces: no seam shows where two pieces meet.
TEST(RibbonGeometryTest, PiecesMeetWithoutASeam)
{
    constexpr double width = 12;
    QList<QPointF> slanted { { 20, 30 } };
    // Steps far shorter than the ribbon's width stand next to longer ones, so pieces of very
    // uneven length meet. The slant keeps their joints off the pixel grid.
    const double steps[] = { 0.3, 4, 1.1, 7, 0.6, 2.5, 0.45, 9, 0.8, 3 };
    for (int k = 0; k < 30; ++k)
        slanted.append(slanted.last() + steps[k % 10] * QPointF(std::cos(0.35), std::sin(0.35)));
    QList<QPointF> arc;
    // The last sample is at 196 degrees, the largest multiple of 7 within 200, and neighbouring
    // samples are about 7.3 units apart.
    for (int degrees = 0; degrees <= 200; degrees += 7)
        arc.append(
            QPointF(110, 110) + 60 * QPointF(std::cos(degrees * M_PI / 180), std::sin(degrees * M_PI / 180)));
    for (const auto& [name, pts] :
        { std::pair { "slanted, uneven steps", slanted }, std::pair { "arc", arc } }) {
        RibbonOutlines outlines;
        // With the brush at the samples' own width, the start, middle and end rules all give 12,
        // and the ribbon is 6 units to either side throughout.
        RibbonGeometry::calculatePoints(samples(pts, QList<double>(pts.size(), width)), int(width), outlines);
        Graphics layer;
        RibbonGeometry::drawCurve(layer, outlines, QList<std::int32_t>(pts.size(), 0));
        const QImage image = rendered(layer, { 440, 380 }, 2);
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The centre of the pixel, taken back to units: pixel 41 is at 41.5 / 2 = 20.75.
                const QPointF at((x + 0.5) / 2, (y + 0.5) / 2);
                double distance = std::numeric_limits<double>::max();
                for (qsizetype i = 1; i < pts.size(); ++i)
                    distance = std::min(distance, distanceToSegment(at, pts[i - 1], pts[i]));
                // Beyond 12 / 2 - 1 = 5 units from the centre line a pixel is not judged, which
                // leaves out the ribbon's edge.
                if (distance > width / 2 - 1)
                    continue;
                ++inside;
                ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0))
                    << name << " at " << x << ", " << y << " (" << at.x() << ", " << at.y() << ")";
            }
        }
        // Without this the test would also pass if the ribbon lay outside the image and no pixel
        // had been judged.
        EXPECT_GT(inside, 1000) << name;
    }
}

} // namespace
