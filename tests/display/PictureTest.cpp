/*
 * Checks that a picture node shows its raster correctly while the raster changes under it. Most
 * tests draw the same picture repeatedly through the renderer and compare the frame with a plain
 * painter drawing of the raster's current pixels. Both start from the same blank frame, so a
 * difference comes from how the raster was drawn. Keeping one picture across the writes matters,
 * since a fresh one would have no earlier view to go stale.
 */
#include "display/Picture.h"

#include "display/Graphics.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "support/PixelDifference.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

using namespace ink;

namespace {

// Differs from the white and red that the tests write, so an uncovered pixel cannot pass for a
// painted one.
constexpr QRgb background = 0xFF336699;
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb red = 0xFFFF0000;

QImage blankFrame()
{
    QImage frame(160, 130, QImage::Format_RGB32);
    frame.fill(background);
    return frame;
}

// Random pixels everywhere: the hardest content for resampling to get right.
RasterPtr noise(Transparency transparency, int width = 120, int height = 90)
{
    // The fixed seed gives the same pixels for the same size on every run, so a failing round can
    // be repeated.
    std::mt19937 random(3);
    std::uniform_int_distribution<QRgb> color(0, 0xFFFFFFFF);
    RasterPtr raster = Raster::create(width, height, transparency);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster->setPixel(x, y, color(random));
    return raster;
}

QImage shown(const Picture& picture, const QTransform& transform, Smoothing smoothing = Smoothing::On)
{
    QImage frame = blankFrame();
    QPainter painter(&frame);
    Renderer::render(painter, picture, transform, smoothing);
    return frame;
}

// What painting the whole raster through the transform gives, with no cache in between.
QImage drawnDirectly(const Raster& raster, const QTransform& transform, Smoothing smoothing = Smoothing::On)
{
    QImage frame = blankFrame();
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to follow the same smoothing choice as the picture, or the two frames would differ by
    // resampling method and not by stale pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
    painter.setTransform(transform);
    painter.drawImage(0, 0, raster.image());
    return frame;
}

// One small write of some kind at a random place.
void scribble(Raster& raster, std::mt19937& random, int round)
{
    const RasterPtr other = noise(Transparency::WithAlpha, 6, 6);
    // The range starts at -2 and includes the width itself, so writes also hang over an edge or
    // miss the raster. At x = -2 the three-pixel fill touches column 0 alone.
    const int x = std::uniform_int_distribution<int>(-2, raster.width())(random);
    const int y = std::uniform_int_distribution<int>(-2, raster.height())(random);
    // Forty rounds run each of the five kinds of write eight times.
    switch (round % 5) {
    case 0:
        raster.setPixel(x, y, white);
        break;
    case 1:
        raster.fill(QRect(x, y, 3, 2), red);
        break;
    case 2:
        // Gives the flood fill a known start colour. Noise neighbours rarely match it, so the
        // filled region usually stays tiny.
        raster.setPixel(x, y, red);
        raster.floodFill(x, y, white);
        break;
    case 3:
        raster.copyPixels(*other, other->rect(), QPoint(x, y));
        break;
    default:
        // The 6 by 6 noise shrinks to 1.8 pixels a side at a fractional offset, so its edges fall
        // inside pixels and the changed area must be rounded outwards.
        raster.draw(*other, QTransform(0.3, 0, 0, 0.3, x + 0.5, y + 0.25), Smoothing::On);
    }
}

} // namespace

TEST(Picture, ShowsItsRasterAsContentAndTakesNoInput)
{
    auto parent = make<Node>();
    auto picture = make<Picture>(Raster::create(40, 20, Transparency::Opaque));
    picture->setScale(0.5);
    parent->addChild(picture);
    EXPECT_EQ(picture->contentBounds(), QRectF(0, 0, 40, 20));
    EXPECT_EQ(picture->bounds(parent.get()), QRectF(0, 0, 20, 10));
    EXPECT_EQ(parent->hitTest(QPointF(5, 5)), parent);
    // Scaled by half, the picture ends at x = 20. The point would be inside the unscaled width of
    // 40, so this shows that the hit test honours the scale.
    EXPECT_EQ(parent->hitTest(QPointF(25, 5)), nullptr);
    // Goes last because the released raster leaves the picture with no bounds and nothing to draw.
    picture->raster()->release();
    EXPECT_TRUE(picture->contentBounds().isNull());
    EXPECT_EQ(shown(*picture, QTransform()), blankFrame());
}

// After partial updates the cached picture still matches a full smoothed draw of the raster.
TEST(Picture, CachedViewMatchesDirectDrawAfterChanges)
{
    struct Case {
        const char* name;
        QTransform transform;
        Transparency transparency;
        Smoothing smoothing;
        // The largest pixel difference accepted from the direct drawing; 0 demands identical
        // frames.
        int tolerance;
    };
    const Case cases[] = {
        { "half size", QTransform(0.5, 0, 0, 0.5, 3, 5), Transparency::Opaque, Smoothing::On, 2 },
        { "half size between pixels", QTransform(0.5, 0, 0, 0.5, 3.25, 5.5), Transparency::Opaque,
            Smoothing::On, 2 },
        { "with alpha", QTransform(0.5, 0, 0, 0.5, 3, 5), Transparency::WithAlpha, Smoothing::On, 2 },
        { "uneven, partly outside", QTransform(0.7, 0, 0, 0.45, -12.5, 2), Transparency::Opaque,
            Smoothing::On, 2 },
        { "enlarged", QTransform(1.25, 0, 0, 1.25, 1, 1), Transparency::Opaque, Smoothing::On, 2 },
        { "enlarged on whole pixels", QTransform(1.5, 0, 0, 1.5, -4, 2), Transparency::Opaque, Smoothing::On,
            2 },
        { "one to one", QTransform::fromTranslate(2, 3), Transparency::WithAlpha, Smoothing::On, 0 },
        { "enlarged beyond the cache", QTransform(3, 0, 0, 3, -100, -50), Transparency::Opaque, Smoothing::On,
            0 },
        { "unsmoothed", QTransform(0.5, 0, 0, 0.5, 3, 5), Transparency::Opaque, Smoothing::Off, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RasterPtr raster = noise(c.transparency);
        const Picture picture(raster, c.smoothing);
        // Redraws both frames from the raster's present state at each call, so calling it after a
        // write is what tests the update.
        auto difference = [&] {
            return pixelDifference(
                shown(picture, c.transform, c.smoothing), drawnDirectly(*raster, c.transform, c.smoothing))
                .largest;
        };
        // Besides checking the untouched raster, this first drawing gives the picture a view that
        // the later writes have to update.
        EXPECT_LE(difference(), c.tolerance);
        std::mt19937 random(11);
        for (int round = 0; round < 40; ++round) {
            scribble(*raster, random, round);
            // Stops at the first bad round, since a stale pixel could linger and fail the
            // following rounds too.
            ASSERT_LE(difference(), c.tolerance) << "round " << round;
        }
        // Ends with a change of the whole raster, after the many small ones.
        raster->fillAll(white);
        EXPECT_LE(difference(), c.tolerance);
    }
}

// Turned, the picture is resampled once more than a direct drawing (TurnCache): strokes on white
// come out close to it, and every reported write shows.
TEST(Picture, TurnedViewStaysCloseToDirectDrawAfterChanges)
{
    const RasterPtr raster = Raster::create(120, 90, Transparency::Opaque, white);
    auto strokes = make<Graphics>();
    strokes->lineStyle(6, 0x2B2D42);
    strokes->moveTo(10, 80);
    strokes->curveTo(60, -20, 110, 70);
    raster->draw(*strokes, QTransform(), Smoothing::On);
    const Picture picture(raster, Smoothing::On);
    const QTransform turned = QTransform().translate(60, 10).rotate(33).scale(0.8, 0.8);
    auto difference = [&] { return pixelDifference(shown(picture, turned), drawnDirectly(*raster, turned)); };
    // Far looser than the 2 used for unturned views, because the extra resampling softens stroke
    // edges differently.
    EXPECT_LE(difference().largest, 96);

    raster->fill(QRect(40, 40, 20, 20), red);
    // The centre of the filled square is 10 raster pixels from its edges, 8 on the frame after
    // scaling, so resampling cannot mix in other colours and exact red is expected.
    EXPECT_EQ(shown(picture, turned).pixel(turned.map(QPointF(50, 50)).toPoint()), red);
    EXPECT_LE(difference().largest, 96);
}

// A write that is not reported stays out of the cached view: the view redraws only what the raster says
// changed, and moving by whole pixels keeps it; a move to a new sub-pixel offset redraws it all.
TEST(Picture, RedrawsOnlyWhatTheRasterReports)
{
    const RasterPtr raster = noise(Transparency::Opaque);
    const Picture picture(raster, Smoothing::On);
    const QTransform half(0.5, 0, 0, 0.5, 4, 4);
    const QImage first = shown(picture, half);

    const QRect area(30, 30, 20, 10);
    // Has to come after the first drawing and before the reported fill: the view then holds noise
    // where the raster is already black, which exposes any redraw beyond the reported area.
    raster->mutableImage().fill(0xFF000000); // unreported
    raster->fill(area, red);
    const QImage partly = shown(picture, half);
    EXPECT_NE(partly, first);
    // Halved and moved by 4, the area lands on x 19 to 29 and y 19 to 24. The crop adds one pixel
    // around it, where smoothing mixes in neighbours.
    EXPECT_LE(
        pixelDifference(partly.copy(18, 18, 12, 7), drawnDirectly(*raster, half).copy(18, 18, 12, 7)).largest,
        2);
    EXPECT_EQ(partly.copy(40, 40, 40, 20), first.copy(40, 40, 40, 20)) << "outside the reported area";

    const QTransform moved(0.5, 0, 0, 0.5, 11, 7);
    // The move is 7 right and 3 down, so the old crop at (40, 40) is found at (47, 43), still with
    // the noise that the raster no longer holds.
    EXPECT_EQ(shown(picture, moved).copy(47, 43, 40, 20), first.copy(40, 40, 40, 20));

    const QTransform between(0.5, 0, 0, 0.5, 11.5, 7);
    // The half-pixel offset forces a full redraw, so the unreported black finally shows and the
    // frame matches the direct drawing.
    EXPECT_LE(pixelDifference(shown(picture, between), drawnDirectly(*raster, between)).largest, 2);
}

TEST(Picture, FollowsAReplacedOrReleasedRaster)
{
    const RasterPtr first = noise(Transparency::Opaque);
    Picture picture(first, Smoothing::On);
    const QTransform half(0.5, 0, 0, 0.5, 2, 2);
    // Makes the picture hold a view of the first raster; without it there would be nothing stale
    // to replace.
    shown(picture, half);
    // Smaller than the first, so leftovers of the old view would show beyond x = 32, where the new
    // one ends.
    const RasterPtr second = noise(Transparency::Opaque, 60, 60);
    second->fillAll(red);
    picture.setRaster(second);
    // Solid red whose edges fall on whole pixels leaves resampling nothing to blend, so the match
    // must be exact.
    EXPECT_EQ(pixelDifference(shown(picture, half), drawnDirectly(*second, half)).largest, 0);
    second->release();
    EXPECT_EQ(shown(picture, half), blankFrame());
}

TEST(Picture, DrawsIntoARaster)
{
    const RasterPtr dots = Raster::create(2, 2, Transparency::Opaque, red);
    dots->setPixel(1, 0, white);
    auto root = make<Node>();
    auto picture = make<Picture>(dots);
    picture->setPosition(1, 0);
    root->addChild(picture);
    const RasterPtr target = Raster::create(10, 10, Transparency::Opaque, 0xFF000000);
    // Smoothing is off so that each dot becomes a hard 2 by 2 block and exact colours can be
    // checked. The picture's x of 1 doubles to 2, so the white dot covers x 4 to 6 and y 0 to 2.
    target->draw(*root, QTransform::fromScale(2, 2), Smoothing::Off);
    EXPECT_EQ(target->pixel(2, 0), red);
    EXPECT_EQ(target->pixel(5, 0), white);
    EXPECT_EQ(target->pixel(5, 3), red);
    EXPECT_EQ(target->pixel(1, 1), 0xFF000000);
    // Drawing a tree must report its change as well, or pictures showing the target would stay
    // stale. The test accepts a report larger than the painted 4 by 4 square.
    EXPECT_TRUE(target->changedSince(0).contains(QRect(2, 0, 4, 4)));
}
