#include "display/GapClosingFill.h"

#include "display/Raster.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace ink;

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb blue = 0xFF3366CC;
constexpr int gapLimit = 8;

// Antialiased black ink, 3 pixels wide with flat ends, as a committed brush stroke lies in a raster.
using Ink = std::function<void(QPainter&)>;

RasterPtr drawn(const Ink& ink, QSize size = QSize(300, 200))
{
    RasterPtr raster = Raster::create(size.width(), size.height(), Transparency::Opaque, white);
    QPainter painter(&raster->mutableImage());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    ink(painter);
    return raster;
}

// The top side of the box from (50, 50) to (200, 150) with `gap` free pixels in its middle; the
// other sides whole.
Ink boxWithGap(int gap)
{
    return [gap](QPainter& p) {
        p.drawPolyline(QPolygonF({ QPointF(125, 50), QPointF(50, 50), QPointF(50, 150), QPointF(200, 150),
            QPointF(200, 50), QPointF(125.0 + gap, 50) }));
    };
}

Ink closedBox()
{
    return [](QPainter& p) { p.drawRect(QRectF(50, 50, 150, 100)); };
}

// A wedge of 12 degrees: its tip is a corner that no disk of the closing radius reaches.
Ink wedge()
{
    return [](QPainter& p) {
        p.drawPolygon(QPolygonF({ QPointF(30, 100), QPointF(280, 74), QPointF(280, 126) }));
    };
}

// A box with a thin spike of ink reaching from its floor to its middle.
Ink boxWithSpike()
{
    return [](QPainter& p) {
        p.drawRect(QRectF(50, 50, 150, 100));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(125, 150), QPointF(140, 90));
    };
}

// A line from the top of the panel down to `gap` pixels short of the frame's line, which covers
// the raster from y = 192 down.
Ink lineShortOfFrame(int gap)
{
    return [gap](QPainter& p) { p.drawLine(QPointF(150, 0), QPointF(150, 192.0 - gap)); };
}

struct Outcome {
    int missed = 0; // pixels the exact fill of the closed drawing reaches and this one does not
    int leaked = 0; // pixels this one reaches and the exact fill of the closed drawing does not
};

// Compares the fill that closes gaps on the drawing with the exact fill of the same drawing closed
// by hand, leaving out the pixels where the two drawings differ.
Outcome compare(const Ink& open, const Ink& closed, QPoint seed, QRect inside = QRect(0, 0, 300, 200))
{
    const RasterPtr openBefore = drawn(open);
    const RasterPtr closedBefore = drawn(closed);
    const RasterPtr filled = openBefore->clone();
    filled->floodFillClosingGaps(seed.x(), seed.y(), blue, gapLimit, inside);
    const RasterPtr exact = closedBefore->clone();
    exact->floodFill(seed.x(), seed.y(), blue);
    Outcome outcome;
    for (int y = 0; y < filled->height(); ++y) {
        for (int x = 0; x < filled->width(); ++x) {
            if (openBefore->pixel(x, y) != closedBefore->pixel(x, y) || !inside.contains(x, y))
                continue;
            const bool byGaps = filled->pixel(x, y) != openBefore->pixel(x, y);
            const bool byExact = exact->pixel(x, y) != closedBefore->pixel(x, y);
            outcome.missed += byExact && !byGaps;
            outcome.leaked += byGaps && !byExact;
        }
    }
    return outcome;
}

// Gaps of every width up to the limit keep the fill in the box, and it reaches every pixel the
// exact fill of the closed box reaches. A line short of the panel's frame is closed the same way;
// there the fill stops at the mouth of the gap, a few pixels short of the line's end.
TEST(GapClosingFill, ClosesEveryGapUpToTheLimitAndMissesNothing)
{
    const QRect inside(8, 8, 284, 184); // the frame's line covers the outer 8 pixels
    for (int gap = 1; gap <= gapLimit; ++gap) {
        const Outcome box = compare(boxWithGap(gap), closedBox(), QPoint(100, 100));
        EXPECT_EQ(box.missed, 0) << "box, gap " << gap;
        EXPECT_EQ(box.leaked, 0) << "box, gap " << gap;
        const Outcome frame = compare(lineShortOfFrame(gap), lineShortOfFrame(-8), QPoint(50, 100), inside);
        EXPECT_LE(frame.missed, 12) << "frame, gap " << gap;
        EXPECT_EQ(frame.leaked, 0) << "frame, gap " << gap;
    }
}

TEST(GapClosingFill, ReachesIntoCornersAndAroundSpikes)
{
    EXPECT_EQ(compare(wedge(), wedge(), QPoint(200, 100)).missed, 0);
    EXPECT_EQ(compare(boxWithSpike(), boxWithSpike(), QPoint(70, 70)).missed, 0);
    EXPECT_EQ(compare(closedBox(), closedBox(), QPoint(52, 52)).missed, 0); // a seed next to the line
}

// One pixel wider than the limit, an opening lets the fill through, as the exact fill does.
TEST(GapClosingFill, WiderOpeningsStayOpen)
{
    const RasterPtr raster = drawn(boxWithGap(gapLimit + 1));
    raster->floodFillClosingGaps(100, 100, blue, gapLimit, raster->rect());
    EXPECT_EQ(raster->pixel(10, 10), blue);
}

// The fill's edge along a line is blended as the exact fill blends it; a tap on a line recolours the
// line, as the exact fill does, and a tap outside `inside` fills nothing.
TEST(GapClosingFill, BlendsTheFringeAndRecoloursLinesAsTheExactFillDoes)
{
    const RasterPtr closing = drawn(closedBox());
    const RasterPtr exact = closing->clone();
    closing->floodFillClosingGaps(100, 100, blue, gapLimit, closing->rect());
    exact->floodFill(100, 100, blue);
    for (const QPoint p : { QPoint(51, 100), QPoint(52, 100), QPoint(125, 148), QPoint(198, 52) })
        EXPECT_EQ(closing->pixel(p.x(), p.y()), exact->pixel(p.x(), p.y())) << p.x() << "," << p.y();

    const RasterPtr line = drawn(closedBox());
    line->floodFillClosingGaps(50, 100, blue, gapLimit, line->rect());
    EXPECT_EQ(line->pixel(50, 60), blue);
    EXPECT_EQ(line->pixel(100, 100), white);

    const RasterPtr untouched = drawn(closedBox());
    const quint64 revision = untouched->revision();
    untouched->floodFillClosingGaps(100, 100, blue, gapLimit, QRect(0, 0, 40, 40));
    EXPECT_EQ(untouched->revision(), revision);
}

} // namespace
