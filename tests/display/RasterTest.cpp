/*
 * Exercises Raster's pixel access, fills, copies, drawing, colour search, lifetime and change
 * tracking. Small hand-made pictures pin down single rules, while seeded random rounds compare the
 * fast operations with slow pixel-by-pixel versions written here. The comparing tests follow one
 * order: copy the image and read the revision, run the operation, then check both the pixels and
 * the rectangle that changedSince gives for that revision. The flood fill has the largest
 * reference, naiveFloodFill, which is run on a clone of the raster that the fast fill gets.
 */
#include "display/Raster.h"

#include "display/Graphics.h"
#include "display/Node.h"
#include "support/Maze.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <string>

using namespace ink;

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb red = 0xFFFF0000;

// Builds a raster from rows of characters, one character a pixel, each mapped to a colour.
RasterPtr fromRows(const std::vector<std::string>& rows, const std::map<char, QRgb>& colors,
    Transparency transparency = Transparency::Opaque)
{
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. A character missing from the map makes at() throw.
    RasterPtr raster = Raster::create(int(rows[0].size()), int(rows.size()), transparency);
    for (int y = 0; y < raster->height(); ++y)
        for (int x = 0; x < raster->width(); ++x)
            raster->setPixel(x, y, colors.at(rows[y][x]));
    return raster;
}

RasterPtr randomRaster(std::mt19937& random, Transparency transparency, const std::vector<QRgb>& palette)
{
    std::uniform_int_distribution<int> side(1, 20);
    // The palette must not be empty, or size() - 1 wraps round. Palettes of a few colours make
    // equal neighbours common, so that connected areas form even in these small pictures.
    std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
    RasterPtr raster = Raster::create(side(random), side(random), transparency);
    for (int y = 0; y < raster->height(); ++y)
        for (int x = 0; x < raster->width(); ++x)
            raster->setPixel(x, y, palette[pick(random)]);
    return raster;
}

// Every pixel that differs between the two pictures lies in the rectangle the raster reports as changed.
void expectChangeCovered(const QImage& before, const Raster& after, quint64 revision)
{
    // The check goes one way only: a rectangle larger than the change passes, a changed pixel
    // outside it fails. The revision has to be read before the operation, and the picture before
    // must have the size of the one after.
    const QRect changed = after.changedSince(revision);
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.image().pixel(x, y)) {
                // A fatal failure leaves only this helper; the calling test runs on.
                ASSERT_TRUE(changed.contains(x, y)) << x << "," << y;
            }
        }
    }
}

int channel(quint32 value, int k)
{
    // Channel 0 is the lowest byte: for a 0xAARRGGBB value 0 is blue, 1 green, 2 red and 3 alpha.
    return int(value >> (8 * k)) & 0xFF;
}

// The plain fill the fast one must agree with: a breadth-first area, then the fringe rule of
// Raster::floodFill pixel by pixel, on the stored values.
void naiveFloodFill(Raster& raster, int x, int y, QRgb color)
{
    if (!raster.rect().contains(x, y))
        return;
    // The pixels are written straight into the image and markChanged is not called, so callers
    // compare this raster's image and not its changedSince.
    QImage& image = raster.mutableImage();
    const int width = image.width();
    const int height = image.height();
    // Gives the 32-bit value as it lies in memory, premultiplied when the raster has alpha. It
    // does not check bounds, so each use must have made sure that the point is inside.
    auto stored
        = [&](QPoint p) -> quint32& { return reinterpret_cast<quint32*>(image.scanLine(p.y()))[p.x()]; };
    const quint32 area = stored({ x, y });
    // The fill colour is brought into stored form so that it can be compared with pixels directly:
    // with alpha, 0x80FF0000 becomes 0x80800000; an opaque raster forces the alpha byte to 0xFF.
    const quint32 fill
        = raster.transparency() == Transparency::Opaque ? color | 0xFF000000 : qPremultiply(color);
    // Past this point a pixel holding the fill value counts as filled, which would make no sense
    // if the area had that value already.
    if (area == fill)
        return;
    const QPoint steps[] = { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) };
    std::vector<bool> inArea(std::size_t(width * height));
    auto areaHas
        = [&](QPoint p) { return raster.rect().contains(p) && inArea[std::size_t(p.y() * width + p.x())]; };
    std::queue<QPoint> pending;
    pending.push({ x, y });
    while (!pending.empty()) {
        const QPoint p = pending.front();
        pending.pop();
        // Points are queued without any test and may be queued several times; this check on taking
        // them out drops those outside, those already in the area and those of another colour.
        // Nothing is written during the search, so comparing with the area's value stays valid.
        if (!raster.rect().contains(p) || areaHas(p) || stored(p) != area)
            continue;
        inArea[std::size_t(p.y() * width + p.x())] = true;
        for (const QPoint step : steps)
            pending.push(p + step);
    }
    // The area is painted before the fringe is worked out, because the steps below leave out
    // pixels by their holding the fill value.
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (areaHas({ px, py }))
                stored({ px, py }) = fill;

    // Squared distance from the area's colour over all four channels. From white to 0xFFC0C0C0 it
    // is 3 * 63 * 63 = 11907; the largest possible, 4 * 255 * 255, fits an int easily.
    auto distance = [&](quint32 v) {
        int sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += (channel(v, k) - channel(area, k)) * (channel(v, k) - channel(area, k));
        return sum;
    };
    // A channel at 0 or 255 where the area's is not marks the line's own colour: rounding aside, a
    // mix that still holds some of the area cannot reach that end. With a white area black is a
    // line, while 0xFF404040 is not.
    auto isLine = [&](quint32 v) {
        for (int k = 0; k < 4; ++k)
            if ((channel(v, k) == 0 && channel(area, k) > 0)
                || (channel(v, k) == 255 && channel(area, k) < 255))
                return true;
        return false;
    };
    // Takes the colour farthest from the area among the pixel and its eight neighbours as the
    // line's, and reads the pixel as a mix of area and line. The area's share is then replaced by
    // the fill. Gives nothing when the pixel is no such mix. It reads neighbours from the image,
    // so no fringe pixel may be written while it is still being called.
    auto blended = [&](QPoint p) -> std::optional<quint32> {
        quint32 line = area;
        for (int ny = p.y() - 1; ny <= p.y() + 1; ++ny)
            for (int nx = p.x() - 1; nx <= p.x() + 1; ++nx)
                if (raster.rect().contains(nx, ny) && stored({ nx, ny }) != fill
                    && distance(stored({ nx, ny })) > distance(line))
                    line = stored({ nx, ny });
        const quint32 v = stored(p);
        // along / length is the line's share in the pixel, found by projecting it onto the way
        // from area to line. For 0xFFC0C0C0 between white and black it is (3 * 63 * 255) / (3 *
        // 255 * 255) = 63 / 255.
        qint64 along = 0;
        qint64 length = 0;
        for (int k = 0; k < 4; ++k) {
            along += qint64(channel(v, k) - channel(area, k)) * (channel(line, k) - channel(area, k));
            length += qint64(channel(line, k) - channel(area, k)) * (channel(line, k) - channel(area, k));
        }
        // At zero or below the pixel does not lean towards the line at all; at length or above it
        // is the line, as happens when the pixel itself is the farthest one found.
        if (along <= 0 || along >= length)
            return std::nullopt;
        int out[4];
        for (int k = 0; k < 4; ++k) {
            const qint64 a = channel(area, k);
            // Each channel may stray from the exact mix by at most fringeTolerance levels. Both
            // sides are multiplied by length, so the test stays in integers and needs no rounding.
            if (std::abs((channel(v, k) - a) * length - along * (channel(line, k) - a))
                > Raster::fringeTolerance * length)
                return std::nullopt;
            // Adds the area's share of the step from area to fill and keeps the rest of the pixel
            // as it was. With a white area, red 192, black line and fill red 51, that is 192 / 255
            // * (51 - 255) = -153.6, rounded to -154, so red becomes 38.
            const double gain = double((length - along) * (channel(fill, k) - a)) / double(length);
            out[k] = std::clamp(channel(v, k) + int(std::lround(gain)), 0, 255);
        }
        // A premultiplied colour channel may not exceed alpha, but the channels are rounded
        // separately and may end up above it.
        if (raster.transparency() == Transparency::WithAlpha)
            for (int k = 0; k < 3; ++k)
                out[k] = std::min(out[k], out[3]);
        return quint32(out[0]) | quint32(out[1]) << 8 | quint32(out[2]) << 16 | quint32(out[3]) << 24;
    };
    // Bounds come first because stored() has none. Pixels of the area, pixels that hold the fill
    // value from before and the line's own colour are left alone.
    auto mayBlend = [&](QPoint p) {
        return raster.rect().contains(p) && !areaHas(p) && stored(p) != fill && !isLine(stored(p));
    };
    auto touchesArea = [&](QPoint p) {
        return std::any_of(
            std::begin(steps), std::end(steps), [&](QPoint step) { return areaHas(p + step); });
    };
    // New values are collected here and written after the scan. Written at once, they would be
    // seen by blended() for the next pixels, and the result would depend on the scan order.
    std::map<std::pair<int, int>, quint32> result;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const QPoint p(px, py);
            if (!mayBlend(p) || !touchesArea(p))
                continue;
            const auto first = blended(p);
            if (!first)
                continue;
            result[{ px, py }] = *first;
            for (const QPoint step : steps) {
                const QPoint q = p + step;
                // The fringe goes at most one pixel beyond those touching the area, only from one
                // that was itself blended, and only away from the area's colour. A pixel reached
                // from several sides gets the same value each time, as blended() depends on that
                // pixel and the unchanged image.
                if (mayBlend(q) && !touchesArea(q) && distance(stored(q)) > distance(stored(p)))
                    if (const auto second = blended(q))
                        result[{ q.x(), q.y() }] = *second;
            }
        }
    }
    for (const auto& [at, value] : result)
        stored({ at.first, at.second }) = value;
}

} // namespace

TEST(Raster, CreatesWithTheFillAndDropsAlphaWhenOpaque)
{
    struct Case {
        Transparency transparency;
        QRgb fill;
        QRgb reads;
    };
    const Case cases[] = {
        { Transparency::Opaque, 0x00123456, 0xFF123456 },
        { Transparency::Opaque, 0x80123456, 0xFF123456 },
        { Transparency::WithAlpha, 0x00000000, 0x00000000 },
        { Transparency::WithAlpha, 0x80FF0000, 0x80FF0000 },
        { Transparency::WithAlpha, 0xFF123456, 0xFF123456 },
    };
    for (const Case& c : cases) {
        const RasterPtr raster = Raster::create(3, 2, c.transparency, c.fill);
        EXPECT_EQ(raster->size(), QSize(3, 2));
        EXPECT_EQ(raster->pixel(2, 1), c.reads) << std::hex << c.fill;
        EXPECT_EQ(raster->image().hasAlphaChannel(), c.transparency == Transparency::WithAlpha);
    }
    // The pointer is followed without a check: for a zero, negative or far too large size, create
    // must still return an object, one that is null as a raster.
    for (const QSize size : { QSize(0, 5), QSize(5, 0), QSize(-3, 4), QSize(100000, 100000) })
        EXPECT_TRUE(Raster::create(size.width(), size.height(), Transparency::Opaque)->isNull());
}

// Blank rasters of one size and colour may share their pixels: a write to one, by any writer, shows
// in that one alone, and a raster made after it is blank still.
TEST(Raster, AWriteToABlankRasterLeavesTheOtherBlankOnesBlank)
{
    // A minimal node that paints a 2 by 2 red square, to send a write through the overload of draw
    // that takes a node.
    class Dot : public Node {
        QRectF contentBounds() const override { return QRectF(0, 0, 2, 2); }
        void paintContent(QPainter& painter) const override { painter.fillRect(contentBounds(), Qt::red); }
    };
    const RasterPtr source = Raster::create(2, 2, Transparency::Opaque, red);
    // One entry for each way of writing. A new writing method belongs here too, and must turn at
    // least one white pixel of a 4 by 3 raster into another colour.
    const std::pair<const char*, std::function<void(Raster&)>> writers[] = {
        { "setPixel", [](Raster& r) { r.setPixel(1, 1, red); } },
        { "fill", [](Raster& r) { r.fill(QRect(0, 0, 2, 2), red); } },
        { "floodFill", [](Raster& r) { r.floodFill(0, 0, red); } },
        { "floodFillClosingGaps", [](Raster& r) { r.floodFillClosingGaps(0, 0, red, 2, r.rect()); } },
        { "copyPixels", [&](Raster& r) { r.copyPixels(*source, source->rect(), QPoint(1, 1)); } },
        { "draw raster", [&](Raster& r) { r.draw(*source, QTransform(), Smoothing::Off); } },
        { "draw node", [](Raster& r) { r.draw(Dot(), QTransform(), Smoothing::Off); } },
        { "mutableImage", [](Raster& r) { r.mutableImage().setPixel(1, 1, red); } },
    };
    const auto whitePixels = [](const Raster& raster) {
        int count = 0;
        for (int y = 0; y < raster.height(); ++y) {
            for (int x = 0; x < raster.width(); ++x)
                count += raster.pixel(x, y) == white;
        }
        return count;
    };
    for (const auto& [name, write] : writers) {
        const RasterPtr written = Raster::create(4, 3, Transparency::Opaque, white);
        const RasterPtr other = Raster::create(4, 3, Transparency::Opaque, white);
        write(*written);
        // All 12 pixels start white; fewer than 12 shows that the write took effect, without which
        // the two checks after it would prove nothing.
        EXPECT_LT(whitePixels(*written), 12) << name;
        EXPECT_EQ(whitePixels(*other), 12) << name;
        // A raster created after the write catches a writer that altered pixels kept for later
        // blank rasters.
        EXPECT_EQ(whitePixels(*Raster::create(4, 3, Transparency::Opaque, white)), 12) << name;
    }
}

TEST(Raster, PixelsOutsideReadZeroAndIgnoreWrites)
{
    const RasterPtr raster = Raster::create(2, 2, Transparency::Opaque, white);
    const quint64 revision = raster->revision();
    // One point just past each of the four sides; the right and lower ones equal the width and the
    // height.
    for (const QPoint p : { QPoint(-1, 0), QPoint(0, -1), QPoint(2, 0), QPoint(0, 2) }) {
        EXPECT_EQ(raster->pixel(p.x(), p.y()), 0u);
        raster->setPixel(p.x(), p.y(), black);
        raster->floodFill(p.x(), p.y(), black);
    }
    EXPECT_EQ(raster->revision(), revision);
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, white, ColorMatch::Differs), QRect());
}

TEST(Raster, FillClipsToTheRaster)
{
    const RasterPtr raster = Raster::create(4, 3, Transparency::Opaque, white);
    // The rectangle spans x from 2 to 11 and y from -5 to 1; inside the raster that leaves x 2 to
    // 3 and y 0 to 1, and the reported change must be this clipped part.
    raster->fill(QRect(2, -5, 10, 7), red);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(raster->pixel(x, y), x >= 2 && y <= 1 ? red : white) << x << "," << y;
    EXPECT_EQ(raster->changedSince(0), QRect(2, 0, 2, 2));
    raster->fillAll(black);
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, black, ColorMatch::Differs), QRect());
}

TEST(Raster, FloodFillJoinsAcrossEdgesOnly)
{
    // The top-right area touches the left one only at a corner.
    const RasterPtr raster = fromRows(
        {
            "..#..",
            "..#..",
            "###..",
            "..#..",
        },
        { { '.', white }, { '#', black } });
    raster->floodFill(0, 0, red);
    EXPECT_EQ(raster->pixel(1, 1), red);
    EXPECT_EQ(raster->pixel(3, 0), white);
    EXPECT_EQ(raster->pixel(0, 3), white);
    // Asking from one revision back gives the last fill alone, which relies on a flood fill
    // raising the revision by exactly one.
    EXPECT_EQ(raster->changedSince(raster->revision() - 1), QRect(0, 0, 2, 2));
    raster->floodFill(2, 0, red); // the whole black cross, which reaches every edge
    EXPECT_EQ(raster->pixel(2, 3), red);
    EXPECT_EQ(raster->pixel(0, 2), red);
}

TEST(Raster, FloodFillTellsAlphaApart)
{
    const RasterPtr raster
        = fromRows({ "aab", "bab" }, { { 'a', 0x80FF0000 }, { 'b', 0xFFFF0000 } }, Transparency::WithAlpha);
    // Both colours are pure red and differ only in alpha, so a comparison that left alpha out
    // would run on into the 'b' pixels.
    raster->floodFill(0, 0, 0xFF00FF00);
    EXPECT_EQ(raster->pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(raster->pixel(0, 1), 0xFFFF0000u);
    const quint64 revision = raster->revision();
    raster->floodFill(0, 0, 0xFF00FF00);
    EXPECT_EQ(raster->revision(), revision) << "filling with the colour already there changes nothing";
}

// A white area edged in grey towards a black line, on one row: the light grey touches the area, the
// dark grey lies beyond it, farther from white. Across the line nothing changes, and neither does a
// pink pixel beside the area, which lies on no way from white to black.
TEST(Raster, FloodFillBlendsTheAntialiasedEdgeUpToTheLine)
{
    // The black in the second row matters: it is a diagonal neighbour of the first light grey, so
    // that pixel is measured against black and not against the dark grey beside it.
    const RasterPtr raster = fromRows({ "..ab#ba..", "..p#....." },
        { { '.', white }, { 'a', 0xFFC0C0C0 }, { 'b', 0xFF404040 }, { '#', black }, { 'p', 0xFFFF8080 } });
    raster->floodFill(0, 0, 0xFF3366CC);
    EXPECT_EQ(raster->pixel(1, 0), 0xFF3366CCu);
    EXPECT_EQ(raster->pixel(2, 0), qRgb(38, 77, 154)) << "192/255 of the fill, the rest the line's black";
    EXPECT_EQ(raster->pixel(3, 0), qRgb(13, 26, 51)) << "64/255 of the fill";
    EXPECT_EQ(raster->pixel(4, 0), black);
    EXPECT_EQ(raster->pixel(5, 0), 0xFF404040u);
    EXPECT_EQ(raster->pixel(6, 0), 0xFFC0C0C0u);
    EXPECT_EQ(raster->pixel(7, 0), white);
    // Pink holds about a third of black by its green and blue, but then its red would be near 170
    // and not 255, so it fails the tolerance and stays.
    EXPECT_EQ(raster->pixel(2, 1), 0xFFFF8080u);
    EXPECT_EQ(raster->changedSince(raster->revision() - 1), QRect(0, 0, 4, 2));
}

TEST(Raster, FloodFillAgreesWithNaiveFill)
{
    std::mt19937 random(20240611);
    // The greys lie between white and black and make real fringes, while pink and red lie off that
    // way and must be refused.
    const std::vector<QRgb> opaque = { white, black, red, 0xFF808080, 0xFFC0C0C0, 0xFF404040, 0xFFFF8080 };
    const std::vector<QRgb> alpha = { 0x00000000, 0x80FF0000, 0xFFFF0000, 0x40FF0000, 0xC0000000 };
    int blendedPixels = 0;
    for (int round = 0; round < 2000; ++round) {
        const bool withAlpha = round % 2;
        const auto& palette = withAlpha ? alpha : opaque;
        const RasterPtr fast
            = randomRaster(random, withAlpha ? Transparency::WithAlpha : Transparency::Opaque, palette);
        const RasterPtr reference = fast->clone();
        // A deep copy, so that the fill cannot reach the picture kept for comparison.
        const QImage before = fast->image().copy();
        const quint64 revision = fast->revision();
        const int x = std::uniform_int_distribution<int>(0, fast->width() - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, fast->height() - 1)(random);
        // Every fifth round uses a green found in neither palette. The others take a palette
        // colour, so the fill may meet pixels that hold its colour already, or start on one.
        const QRgb color = round % 5 == 0 ? 0xFF00FF00 : palette[round % palette.size()];
        fast->floodFill(x, y, color);
        naiveFloodFill(*reference, x, y, color);
        ASSERT_EQ(fast->image(), reference->image()) << "round " << round;
        expectChangeCovered(before, *fast, revision);
        for (int py = 0; py < fast->height(); ++py)
            for (int px = 0; px < fast->width(); ++px)
                blendedPixels += fast->pixel(px, py) != qUnpremultiply(before.pixel(px, py))
                    && fast->pixel(px, py) != (withAlpha ? color : color | 0xFF000000);
    }
    // Guards the test itself: if the random pictures rarely made fringes, the comparison would
    // pass without trying the blending.
    EXPECT_GT(blendedPixels, 500) << "the rounds reach the fringe";
}

// Boxes drawn antialiased, each with a gap in its top side, over a grey ramp: fringes of every depth.
RasterPtr boxesWithGaps(int width, int height, Transparency transparency)
{
    RasterPtr raster = Raster::create(width, height, transparency, 0x00000000);
    QPainter painter(&raster->mutableImage());
    painter.fillRect(QRect(0, 0, width, height / 2), QColor(white));
    // Taking height - height / 2 covers the odd row as well: a height of 97 splits into 48 and 49.
    painter.fillRect(QRect(0, height / 2, width, height - height / 2), QColor(0xFFC0C0C0));
    painter.setRenderHint(QPainter::Antialiasing);
    // Flat caps keep the gap open: the outline ends at x + 9.3 and x + 13, which leaves 3.7
    // pixels. Square caps would add 1.25 at each end and leave only 1.2.
    painter.setPen(QPen(QColor(0xFF203040), 2.5, Qt::SolidLine, Qt::FlatCap));
    for (int x = 3; x + 20 < width; x += 23)
        for (int y = 3; y + 20 < height; y += 23)
            painter.drawPolyline(
                QPolygonF({ QPointF(x + 9.3, y + 0.4), QPointF(x, y), QPointF(x + 0.7, y + 20),
                    QPointF(x + 20, y + 19.6), QPointF(x + 20.2, y), QPointF(x + 13, y + 0.6) }));
    return raster;
}

// Closed boxes drawn antialiased on white: inside a box lies a small area, outside them a large one.
RasterPtr closedBoxes(int width, int height, Transparency transparency)
{
    RasterPtr raster = Raster::create(width, height, transparency, white);
    QPainter painter(&raster->mutableImage());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF203040), 1.7));
    for (int x = 4; x + 14 < width; x += 19)
        for (int y = 4; y + 10 < height; y += 15)
            painter.drawRect(QRectF(x + 0.3, y + 0.6, 14, 10));
    return raster;
}

// The shapes where the fill's work differs most: corridors one pixel wide, wider ones, drawn outlines
// with gaps, and closed ones with small areas inside, opaque and with alpha, filled from several seeds.
TEST(Raster, FloodFillAgreesWithNaiveFillOnMazesAndOutlines)
{
    struct Case {
        const char* name;
        RasterPtr raster;
        std::vector<QPoint> seeds;
    };
    const Case cases[] = {
        { "1-pixel maze", maze(97, 61, 2, black, Transparency::Opaque, 194),
            { { 1, 1 }, { 0, 0 }, { 95, 59 } } },
        { "1-pixel maze, grey walls", maze(64, 65, 2, 0xFF808080, Transparency::Opaque, 128),
            { { 1, 1 }, { 2, 2 } } },
        { "1-pixel maze with alpha", maze(70, 33, 2, 0x80FF0000, Transparency::WithAlpha, 140),
            { { 1, 1 }, { 0, 0 } } },
        { "3-pixel maze", maze(129, 67, 4, black, Transparency::Opaque, 516), { { 1, 1 }, { 128, 66 } } },
        { "outlines", boxesWithGaps(131, 97, Transparency::Opaque), { { 12, 12 }, { 1, 1 }, { 60, 80 } } },
        { "outlines with alpha", boxesWithGaps(120, 70, Transparency::WithAlpha),
            { { 12, 12 }, { 50, 60 } } },
        { "closed outlines", closedBoxes(131, 97, Transparency::Opaque),
            { { 11, 10 }, { 0, 0 }, { 70, 55 } } },
        { "closed outlines with alpha", closedBoxes(120, 70, Transparency::WithAlpha),
            { { 11, 10 }, { 2, 2 } } },
    };
    for (const Case& c : cases) {
        for (const QPoint seed : c.seeds) {
            for (const QRgb color : { 0xFF3366CCu, 0xFFE0E0E0u }) {
                // Fresh clones for each seed and colour, so that no fill starts from the result of
                // an earlier one.
                const RasterPtr fast = c.raster->clone();
                const RasterPtr reference = c.raster->clone();
                const QImage before = fast->image().copy();
                const quint64 revision = fast->revision();
                fast->floodFill(seed.x(), seed.y(), color);
                naiveFloodFill(*reference, seed.x(), seed.y(), color);
                ASSERT_EQ(fast->image(), reference->image())
                    << c.name << " from " << seed.x() << "," << seed.y();
                // A seed or colour for which nothing happens would make both fills agree
                // trivially.
                ASSERT_NE(fast->image(), before) << c.name;
                expectChangeCovered(before, *fast, revision);
            }
        }
    }
}

TEST(Raster, CopyPixelsAgreesWithClippedPixelCopy)
{
    std::mt19937 random(7);
    // Blocks start from -6 to 14 on rasters of side 1 to 20 and may be empty, so they hang over
    // every side, miss the raster or cover nothing.
    std::uniform_int_distribution<int> position(-6, 14);
    std::uniform_int_distribution<int> extent(0, 14);
    const std::vector<QRgb> palette = { white, 0x80FF0000, 0x00000000, 0xFF0000FF };
    for (int round = 0; round < 400; ++round) {
        // Source and target kinds step at different rates, so four rounds in a row go through all
        // four pairs of opaque and alpha. Every seventh round copies a raster onto itself, where
        // the target's kind is the source's.
        const Transparency kinds[] = { Transparency::Opaque, Transparency::WithAlpha };
        const RasterPtr source = randomRaster(random, kinds[round % 2], palette);
        const bool sameRaster = round % 7 == 0;
        const RasterPtr target = sameRaster ? source : randomRaster(random, kinds[round / 2 % 2], palette);
        const QRect from(position(random), position(random), extent(random), extent(random));
        const QPoint to(position(random), position(random));

        // Reference: every pixel of the block that lies in both rasters, converted as Qt converts.
        const QImage sourcePixels = source->image().convertToFormat(target->image().format());
        QImage expected = target->image().copy();
        for (int y = from.top(); y <= from.bottom(); ++y)
            for (int x = from.left(); x <= from.right(); ++x) {
                // The block's top left corner lands on `to`, even when that corner lies outside
                // the source; clipping must not shift the remaining pixels.
                const QPoint out = to + QPoint(x, y) - from.topLeft();
                if (sourcePixels.rect().contains(x, y) && expected.rect().contains(out))
                    expected.setPixel(out, sourcePixels.pixel(x, y));
            }
        const QImage before = target->image().copy();
        const quint64 revision = target->revision();
        target->copyPixels(*source, from, to);
        // When a raster is copied onto itself the blocks may overlap. The expected picture was
        // built from the pixels before the copy, so copyPixels must not read any it has already
        // overwritten.
        ASSERT_EQ(target->image(), expected) << "round " << round;
        expectChangeCovered(before, *target, revision);
    }
}

TEST(Raster, CopyIntoOpaqueStaysOpaque)
{
    const RasterPtr source = Raster::create(2, 1, Transparency::WithAlpha, 0x00000000);
    source->setPixel(1, 0, 0x80FF0000);
    const RasterPtr target = Raster::create(2, 1, Transparency::Opaque, white);
    target->copyPixels(*source, source->rect(), QPoint(0, 0));
    // The target's white does not show through: alpha is dropped and not blended, so clear black
    // turns solid black and half-transparent red turns full red.
    EXPECT_EQ(target->pixel(0, 0), black);
    EXPECT_EQ(target->pixel(1, 0), red);
}

TEST(Raster, ColorBoundsAgreesWithPixelScan)
{
    std::mt19937 random(99);
    const std::vector<QRgb> palette = { white, 0x80FF0000, 0x00000000, 0xFF0000FF, 0x40123456 };
    const QRgb masks[] = { 0xFFFFFFFF, 0x00FFFFFF, 0xFF000000, 0x0000FF00, 0x00F0F0F0 };
    for (int round = 0; round < 600; ++round) {
        const Transparency transparency = round % 2 ? Transparency::WithAlpha : Transparency::Opaque;
        const RasterPtr raster = randomRaster(random, transparency, palette);
        if (round % 3 == 0)
            raster->fill(QRect(1, 1, 5, 4), white); // large areas of one colour, so bounds are not trivial
        const QRgb mask = masks[round % 5];
        // Every fourth round leaves the colour unmasked. Bits outside the mask can match no pixel,
        // so Equals must then find nothing and Differs the whole raster.
        const QRgb color = raster->pixel(0, 0) & (round % 4 ? mask : 0xFFFFFFFF);
        const ColorMatch match = round % 3 ? ColorMatch::Differs : ColorMatch::Equals;
        // Starts null, and uniting with a null rectangle gives the other one, so no match at all
        // leaves QRect().
        QRect expected;
        for (int y = 0; y < raster->height(); ++y)
            for (int x = 0; x < raster->width(); ++x)
                if (((raster->pixel(x, y) & mask) == color) == (match == ColorMatch::Equals))
                    expected |= QRect(x, y, 1, 1);
        ASSERT_EQ(raster->colorBounds(mask, color, match), expected)
            << "round " << round << std::hex << " mask " << mask << " color " << color;
    }
}

TEST(Raster, ColorBoundsFindsLoneAndEdgePixels)
{
    const RasterPtr raster = Raster::create(37, 23, Transparency::Opaque, white);
    EXPECT_EQ(raster->colorBounds(0x00FFFFFF, 0xFFFFFF, ColorMatch::Differs), QRect(0, 0, 0, 0));
    // The colour has alpha 0 here while the pixels read 0xFFFFFFFF, so under a full mask every
    // pixel differs.
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, 0xFFFFFF, ColorMatch::Differs), raster->rect())
        << "opaque pixels read with alpha 0xFF";
    raster->setPixel(36, 22, black);
    raster->setPixel(17, 5, black);
    // Both corners count: from 17 to 36 is 20 columns and from 5 to 22 is 18 rows.
    EXPECT_EQ(raster->colorBounds(0x00FFFFFF, 0xFFFFFF, ColorMatch::Differs), QRect(17, 5, 20, 18));
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, black, ColorMatch::Equals), QRect(17, 5, 20, 18));
}

TEST(Raster, DrawsARasterThroughATransform)
{
    const RasterPtr source = fromRows(
        { "ab", "ca" }, { { 'a', red }, { 'b', 0xFF00FF00 }, { 'c', 0x800000FF } }, Transparency::WithAlpha);
    const RasterPtr target = Raster::create(8, 8, Transparency::Opaque, white);
    // Points are scaled first and then moved, so source pixel (1, 0) covers x 4 to 6 and y 1 to 3.
    target->draw(*source, QTransform::fromTranslate(1, 1).scale(3, 3), Smoothing::Off);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 7;
            const QRgb expected = !inside ? white : source->pixel((x - 1) / 3, (y - 1) / 3);
            if (qAlpha(expected) == 0xFF) {
                EXPECT_EQ(target->pixel(x, y), expected) << x << "," << y;
            }
        }
    }
    // The half-transparent blue lies over white and the result is opaque.
    EXPECT_EQ(qAlpha(target->pixel(2, 5)), 0xFF);
    // White shows through by 1 - 128 / 255, which gives 127; the margin of 1 allows for rounding
    // in the painter.
    EXPECT_NEAR(qRed(target->pixel(2, 5)), 0x7F, 1);
    EXPECT_EQ(qBlue(target->pixel(2, 5)), 0xFF);
    // The reported rectangle bounds the change and need not fit it: the painted square is 6 by 6,
    // from (1, 1).
    EXPECT_EQ(target->changedSince(0), QRect(0, 0, 8, 8));
}

TEST(Raster, DrawsItself)
{
    const RasterPtr raster = fromRows({ "ab.." }, { { 'a', red }, { 'b', black }, { '.', white } });
    // Source and target are the same pixels, so the drawing has to read them as they were before
    // it began.
    raster->draw(*raster, QTransform::fromTranslate(2, 0), Smoothing::Off);
    EXPECT_EQ(raster->pixel(2, 0), red);
    EXPECT_EQ(raster->pixel(3, 0), black);
    EXPECT_EQ(raster->pixel(0, 0), red);
}

// Drawing what shows nothing changes no pixel and keeps them shared with a clone (a snapshot); a
// layer with a line still draws.
TEST(Raster, DrawingAnEmptyLayerLeavesThePixelsShared)
{
    const RasterPtr raster = Raster::create(8, 8, Transparency::Opaque, white);
    const RasterPtr snapshot = raster->clone();
    const quint64 revision = raster->revision();
    Graphics layer;
    raster->draw(layer, QTransform::fromScale(2, 2), Smoothing::On);
    EXPECT_EQ(raster->revision(), revision);
    // Compares addresses, not colours: equal pointers mean that the pixels are still shared.
    // constBits() is needed, since bits() would detach the image and separate them.
    EXPECT_EQ(raster->image().constBits(), snapshot->image().constBits());

    // The line at y = 2 lands at y = 4 under the scale of 2, so pixel (3, 4) lies on it.
    layer.lineStyle(1, 0x000000);
    layer.moveTo(0, 2);
    layer.lineTo(4, 2);
    raster->draw(layer, QTransform::fromScale(2, 2), Smoothing::On);
    EXPECT_NE(raster->revision(), revision);
    EXPECT_EQ(raster->pixel(3, 4), black);
    EXPECT_EQ(snapshot->pixel(3, 4), white);
}

TEST(Raster, CloneIsIndependent)
{
    const RasterPtr original = Raster::create(3, 3, Transparency::Opaque, white);
    const RasterPtr copy = original->clone();
    // Each side is written once and checked on the other, so sharing left over in either direction
    // shows.
    copy->floodFill(1, 1, red);
    original->setPixel(0, 0, black);
    EXPECT_EQ(original->pixel(1, 1), white);
    EXPECT_EQ(copy->pixel(1, 1), red);
    EXPECT_EQ(copy->pixel(0, 0), red);
}

TEST(Raster, ReleasedRasterIgnoresEverything)
{
    const RasterPtr raster = Raster::create(4, 4, Transparency::Opaque, white);
    const RasterPtr other = Raster::create(4, 4, Transparency::WithAlpha, red);
    const quint64 seen = raster->revision();
    raster->release();
    EXPECT_TRUE(raster->isNull());
    EXPECT_EQ(raster->size(), QSize(0, 0));
    raster->setPixel(0, 0, red);
    raster->fill(QRect(0, 0, 4, 4), red);
    raster->fillAll(red);
    raster->floodFill(0, 0, red);
    raster->copyPixels(*other, other->rect(), QPoint(0, 0));
    raster->draw(*other, QTransform(), Smoothing::On);
    raster->draw(Node(), QTransform(), Smoothing::On);
    // A released raster must be harmless as a source as well; `other` has to stay red.
    other->copyPixels(*raster, QRect(0, 0, 4, 4), QPoint(0, 0));
    other->draw(*raster, QTransform(), Smoothing::On);
    EXPECT_EQ(raster->pixel(0, 0), 0u);
    // With mask 0 and colour 0 every existing pixel would match, so an empty result means that
    // there are none left.
    EXPECT_EQ(raster->colorBounds(0, 0, ColorMatch::Equals), QRect());
    EXPECT_TRUE(raster->clone()->isNull());
    EXPECT_EQ(raster->changedSince(seen), QRect());
    EXPECT_EQ(other->pixel(0, 0), red);
    // A second release must be allowed.
    raster->release();
}

TEST(Raster, ChangeTrackingUnitesWhatChangedSinceARevision)
{
    const RasterPtr raster = Raster::create(100, 100, Transparency::Opaque, white);
    const quint64 start = raster->revision();
    EXPECT_EQ(raster->changedSince(start), QRect());
    raster->setPixel(5, 5, red);
    const quint64 afterPixel = raster->revision();
    raster->fill(QRect(20, 30, 10, 10), red);
    raster->fill(QRect(200, 200, 5, 5), red); // outside: no change, no new revision
    raster->mutableImage().setPixel(60, 70, black);
    // A write through mutableImage() is reported by the caller, who names the rectangle here.
    raster->markChanged(QRect(60, 70, 1, 1));
    EXPECT_GT(afterPixel, start);
    // The rectangle is given by its two inclusive corners, from the first pixel set to the last
    // one marked. Asked from afterPixel, the union starts at the fill and leaves out (5, 5).
    EXPECT_EQ(raster->changedSince(start), QRect(QPoint(5, 5), QPoint(60, 70)));
    EXPECT_EQ(raster->changedSince(afterPixel), QRect(QPoint(20, 30), QPoint(60, 70)));
    EXPECT_EQ(raster->changedSince(raster->revision()), QRect());
    EXPECT_EQ(raster->changedSince(raster->revision() + 1), raster->rect()) << "a revision from elsewhere";

    const quint64 beforeMany = raster->revision();
    // From i = 100 on, each write repeats the colour already there, as 100 is even. The last check
    // relies on such writes raising the revision too: the final three are i = 997 to 999, at x 97
    // to 99.
    for (int i = 0; i < 1000; ++i)
        raster->setPixel(i % 100, 0, i % 2 ? red : black);
    // All these writes lie in row 0, yet the answer is the whole raster: once the history no
    // longer reaches back, the exact rectangle is unknown and the widest one is given.
    EXPECT_EQ(raster->changedSince(beforeMany), raster->rect()) << "too old for the history";
    EXPECT_EQ(raster->changedSince(raster->revision() - 3), QRect(97, 0, 3, 1));
}
