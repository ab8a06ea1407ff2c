#include "display/Raster.h"

#include "display/Node.h"

#include <gtest/gtest.h>
#include <map>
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
    RasterPtr raster = Raster::create(int(rows[0].size()), int(rows.size()), transparency);
    for (int y = 0; y < raster->height(); ++y)
        for (int x = 0; x < raster->width(); ++x)
            raster->setPixel(x, y, colors.at(rows[y][x]));
    return raster;
}

RasterPtr randomRaster(std::mt19937& random, Transparency transparency, const std::vector<QRgb>& palette)
{
    std::uniform_int_distribution<int> side(1, 20);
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
    const QRect changed = after.changedSince(revision);
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.image().pixel(x, y)) {
                ASSERT_TRUE(changed.contains(x, y)) << x << "," << y;
            }
        }
    }
}

// The plain breadth-first fill the fast one must agree with.
void naiveFloodFill(Raster& raster, int x, int y, QRgb color)
{
    if (!raster.rect().contains(x, y))
        return;
    const QRgb target = raster.pixel(x, y);
    std::queue<QPoint> pending;
    pending.push({ x, y });
    while (!pending.empty()) {
        const QPoint p = pending.front();
        pending.pop();
        if (!raster.rect().contains(p) || raster.pixel(p.x(), p.y()) != target)
            continue;
        raster.setPixel(p.x(), p.y(), color);
        if (raster.pixel(p.x(), p.y()) == target)
            return; // the colour is the target's: nothing to do
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) })
            pending.push(p + step);
    }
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
    for (const QSize size : { QSize(0, 5), QSize(5, 0), QSize(-3, 4), QSize(100000, 100000) })
        EXPECT_TRUE(Raster::create(size.width(), size.height(), Transparency::Opaque)->isNull());
}

TEST(Raster, PixelsOutsideReadZeroAndIgnoreWrites)
{
    const RasterPtr raster = Raster::create(2, 2, Transparency::Opaque, white);
    const quint64 revision = raster->revision();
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
    EXPECT_EQ(raster->changedSince(raster->revision() - 1), QRect(0, 0, 2, 2));
    raster->floodFill(2, 0, red); // the whole black cross, which reaches every edge
    EXPECT_EQ(raster->pixel(2, 3), red);
    EXPECT_EQ(raster->pixel(0, 2), red);
}

TEST(Raster, FloodFillTellsAlphaApart)
{
    const RasterPtr raster
        = fromRows({ "aab", "bab" }, { { 'a', 0x80FF0000 }, { 'b', 0xFFFF0000 } }, Transparency::WithAlpha);
    raster->floodFill(0, 0, 0xFF00FF00);
    EXPECT_EQ(raster->pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(raster->pixel(0, 1), 0xFFFF0000u);
    const quint64 revision = raster->revision();
    raster->floodFill(0, 0, 0xFF00FF00);
    EXPECT_EQ(raster->revision(), revision) << "filling with the colour already there changes nothing";
}

TEST(Raster, FloodFillAgreesWithNaiveFill)
{
    std::mt19937 random(20240611);
    const std::vector<QRgb> opaque = { white, black, red };
    const std::vector<QRgb> alpha = { 0x00000000, 0x80FF0000, 0xFFFF0000 };
    for (int round = 0; round < 400; ++round) {
        const bool withAlpha = round % 2;
        const auto& palette = withAlpha ? alpha : opaque;
        const RasterPtr fast
            = randomRaster(random, withAlpha ? Transparency::WithAlpha : Transparency::Opaque, palette);
        const RasterPtr reference = fast->clone();
        const QImage before = fast->image().copy();
        const quint64 revision = fast->revision();
        const int x = std::uniform_int_distribution<int>(0, fast->width() - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, fast->height() - 1)(random);
        const QRgb color = round % 5 == 0 ? 0xFF00FF00 : palette[round % palette.size()];
        fast->floodFill(x, y, color);
        naiveFloodFill(*reference, x, y, color);
        ASSERT_EQ(fast->image(), reference->image()) << "round " << round;
        expectChangeCovered(before, *fast, revision);
    }
}

TEST(Raster, CopyPixelsAgreesWithClippedPixelCopy)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(-6, 14);
    std::uniform_int_distribution<int> extent(0, 14);
    const std::vector<QRgb> palette = { white, 0x80FF0000, 0x00000000, 0xFF0000FF };
    for (int round = 0; round < 400; ++round) {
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
                const QPoint out = to + QPoint(x, y) - from.topLeft();
                if (sourcePixels.rect().contains(x, y) && expected.rect().contains(out))
                    expected.setPixel(out, sourcePixels.pixel(x, y));
            }
        const QImage before = target->image().copy();
        const quint64 revision = target->revision();
        target->copyPixels(*source, from, to);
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
        const QRgb color = raster->pixel(0, 0) & (round % 4 ? mask : 0xFFFFFFFF);
        const ColorMatch match = round % 3 ? ColorMatch::Differs : ColorMatch::Equals;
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
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, 0xFFFFFF, ColorMatch::Differs), raster->rect())
        << "opaque pixels read with alpha 0xFF";
    raster->setPixel(36, 22, black);
    raster->setPixel(17, 5, black);
    EXPECT_EQ(raster->colorBounds(0x00FFFFFF, 0xFFFFFF, ColorMatch::Differs), QRect(17, 5, 20, 18));
    EXPECT_EQ(raster->colorBounds(0xFFFFFFFF, black, ColorMatch::Equals), QRect(17, 5, 20, 18));
}

TEST(Raster, DrawsARasterThroughATransform)
{
    const RasterPtr source = fromRows(
        { "ab", "ca" }, { { 'a', red }, { 'b', 0xFF00FF00 }, { 'c', 0x800000FF } }, Transparency::WithAlpha);
    const RasterPtr target = Raster::create(8, 8, Transparency::Opaque, white);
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
    EXPECT_NEAR(qRed(target->pixel(2, 5)), 0x7F, 1);
    EXPECT_EQ(qBlue(target->pixel(2, 5)), 0xFF);
    EXPECT_EQ(target->changedSince(0), QRect(0, 0, 8, 8));
}

TEST(Raster, DrawsItself)
{
    const RasterPtr raster = fromRows({ "ab.." }, { { 'a', red }, { 'b', black }, { '.', white } });
    raster->draw(*raster, QTransform::fromTranslate(2, 0), Smoothing::Off);
    EXPECT_EQ(raster->pixel(2, 0), red);
    EXPECT_EQ(raster->pixel(3, 0), black);
    EXPECT_EQ(raster->pixel(0, 0), red);
}

TEST(Raster, CloneIsIndependent)
{
    const RasterPtr original = Raster::create(3, 3, Transparency::Opaque, white);
    const RasterPtr copy = original->clone();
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
    other->copyPixels(*raster, QRect(0, 0, 4, 4), QPoint(0, 0));
    other->draw(*raster, QTransform(), Smoothing::On);
    EXPECT_EQ(raster->pixel(0, 0), 0u);
    EXPECT_EQ(raster->colorBounds(0, 0, ColorMatch::Equals), QRect());
    EXPECT_TRUE(raster->clone()->isNull());
    EXPECT_EQ(raster->changedSince(seen), QRect());
    EXPECT_EQ(other->pixel(0, 0), red);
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
    raster->markChanged(QRect(60, 70, 1, 1));
    EXPECT_GT(afterPixel, start);
    EXPECT_EQ(raster->changedSince(start), QRect(QPoint(5, 5), QPoint(60, 70)));
    EXPECT_EQ(raster->changedSince(afterPixel), QRect(QPoint(20, 30), QPoint(60, 70)));
    EXPECT_EQ(raster->changedSince(raster->revision()), QRect());
    EXPECT_EQ(raster->changedSince(raster->revision() + 1), raster->rect()) << "a revision from elsewhere";

    const quint64 beforeMany = raster->revision();
    for (int i = 0; i < 1000; ++i)
        raster->setPixel(i % 100, 0, i % 2 ? red : black);
    EXPECT_EQ(raster->changedSince(beforeMany), raster->rect()) << "too old for the history";
    EXPECT_EQ(raster->changedSince(raster->revision() - 3), QRect(97, 0, 3, 1));
}
