/*
 * Checks how a block of pixels is cut out of a raster and put back. Lifting copies the area into a
 * new block and whitens it in the picture; dropping writes the block over what is there. Corners
 * and sizes come in units of two pixels and are rounded, and both steps have to round a corner
 * alike, or a block dropped in place would be shifted. Positions in a picture can be told from a
 * pattern that gives each pixel its own colour.
 */
#include "panel/SelectionBlock.h"

#include <gtest/gtest.h>
#include <random>

using namespace ink;

namespace {

constexpr QRgb white = 0xFFFFFFFF;

// Every pixel a colour of its own, none of them white.
QRgb patternAt(int x, int y)
{
    // x sits above the 12 bits of y, so colours stay distinct while both are under 4096: (10, 29)
    // gives 0xFF00A01D.
    return 0xFF000000 | QRgb(x) << 12 | QRgb(y);
}

RasterPtr patterned(int width, int height)
{
    RasterPtr picture = Raster::create(width, height, Transparency::Opaque);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture->setPixel(x, y, patternAt(x, y));
    }
    return picture;
}

TEST(SelectionBlockTest, CornersRoundToTheNearestPixel)
{
    // A corner is doubled and then rounded: 10.26 gives 20.52 and so 21, 7.24 gives 14.48 and so
    // 14. Negative values also go to the nearest pixel: -3.3 gives -6.6 and so -7.
    const struct {
        QPointF corner;
        QPoint pixel;
    } cases[] = {
        { { 10, 10 }, { 20, 20 } },
        { { 10.2, 7.3 }, { 20, 15 } },
        { { 10.26, 7.24 }, { 21, 14 } },
        { { -3.3, -0.1 }, { -7, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionBlock::pixelCorner(c.corner), c.pixel) << c.corner.x() << ", " << c.corner.y();
}

TEST(SelectionBlockTest, TheLiftCopiesTheBlockOpaqueAndLeavesAWhiteHole)
{
    RasterPtr picture = patterned(200, 100);
    const RasterPtr block = SelectionBlock::lift(*picture, { 10, 10 }, { 42, 22 });
    ASSERT_EQ(block->size(), QSize(84, 44));
    EXPECT_EQ(block->transparency(), Transparency::WithAlpha);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The corner (10, 10) is pixel (20, 20) and the size is 84 by 44, so the hole ends
            // before column 104 and row 64.
            const bool inHole = x >= 20 && x < 104 && y >= 20 && y < 64;
            ASSERT_EQ(picture->pixel(x, y), inHole ? white : patternAt(x, y)) << x << ", " << y;
            if (inHole) {
                ASSERT_EQ(block->pixel(x - 20, y - 20), patternAt(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST(SelectionBlockTest, ABlockReachingBeyondThePictureIsWhiteThere)
{
    RasterPtr picture = patterned(40, 30);
    // The block starts at pixel (-10, 20), and its width of 21.4 pixels rounds to 21. Its column
    // 10 is the picture's column 0, and its row 10 would be row 30, the first below the picture.
    // The hole therefore ends at column 10.
    const RasterPtr block = SelectionBlock::lift(*picture, { -5, 10 }, { 10.7, 10 });
    ASSERT_EQ(block->size(), QSize(21, 20));
    EXPECT_EQ(block->pixel(9, 0), white);
    EXPECT_EQ(block->pixel(10, 0), patternAt(0, 20));
    EXPECT_EQ(block->pixel(20, 9), patternAt(10, 29));
    EXPECT_EQ(block->pixel(20, 10), white);
    EXPECT_EQ(picture->pixel(10, 29), white);
    EXPECT_EQ(picture->pixel(11, 29), patternAt(11, 29));
}

TEST(SelectionBlockTest, TheDropCoversWhatIsUnderItWhitePartsIncluded)
{
    RasterPtr picture = Raster::create(40, 30, Transparency::Opaque, 0xFF000000);
    // White with one red pixel on a black picture: a drop that took white for empty would leave
    // black around the red.
    const RasterPtr block = Raster::create(6, 4, Transparency::WithAlpha, white);
    block->setPixel(1, 1, 0xFFFF0000);
    SelectionBlock::drop(*picture, *block, { 2, 3 });
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool covered = x >= 4 && x < 10 && y >= 6 && y < 10;
            const QRgb expected = covered ? block->pixel(x - 4, y - 6) : 0xFF000000;
            ASSERT_EQ(picture->pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(SelectionBlockTest, ADropPartlyOffThePictureIsClippedAtItsEdge)
{
    RasterPtr picture = Raster::create(40, 30, Transparency::Opaque);
    const RasterPtr block = patterned(10, 10);
    // The pattern is copied into a raster with alpha because that is the kind of block a lift
    // returns.
    const RasterPtr lifted = Raster::create(10, 10, Transparency::WithAlpha);
    lifted->copyPixels(*block, block->rect(), { 0, 0 });
    // The corner is pixel (32, -4): eight of the ten columns fit, and the top four rows are cut
    // off, so picture row 0 shows block row 4.
    SelectionBlock::drop(*picture, *lifted, { 16, -2 });
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool covered = x >= 32 && y < 6;
            ASSERT_EQ(picture->pixel(x, y), covered ? patternAt(x - 32, y + 4) : white) << x << ", " << y;
        }
    }
}

// Whatever the corner and size, a block dropped where it was lifted restores the picture.
TEST(SelectionBlockTest, ABlockDroppedInPlaceRestoresThePicture)
{
    std::mt19937 random(7);
    // The picture measures 30 by 25 units, so these corners and sides also give blocks partly or
    // wholly outside it.
    std::uniform_real_distribution<double> corner(-10, 40);
    std::uniform_real_distribution<double> side(0, 30);
    const RasterPtr original = patterned(60, 50);
    for (int round = 0; round < 50; ++round) {
        // Every round works on a fresh copy, so an error in one cannot carry over into the next.
        RasterPtr picture = original->clone();
        const QPointF at(corner(random), corner(random));
        const RasterPtr block = SelectionBlock::lift(*picture, at, { side(random), side(random) });
        SelectionBlock::drop(*picture, *block, at);
        ASSERT_EQ(picture->image(), original->image()) << "round " << round;
    }
}

} // namespace
