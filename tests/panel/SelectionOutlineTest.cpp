#include "panel/SelectionOutline.h"

#include "display/Graphics.h"
#include "display/Raster.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

TEST(SelectionOutlineTest, AStepShowsExactlyWhenKModSixIsOneOrFive)
{
    for (int k = 0; k < 120; ++k)
        EXPECT_EQ(SelectionOutline::dashAlpha(k), k % 6 == 1 || k % 6 == 5 ? 1 : 0) << "step " << k;
}

struct BoundsCase {
    const char* name;
    QPointF corner;
    QRectF bounds; // in the layer's own coordinates
};

TEST(SelectionOutlineTest, TheOutlineMeasuresTheRectangleAndItsLineWidth)
{
    const BoundsCase cases[] = {
        { "down and right", { 40, 20 }, { -1, -1, 42, 22 } },
        { "up and left", { -40, -20 }, { -41, -21, 42, 22 } },
        { "up and right", { 40, -20 }, { -1, -21, 42, 22 } },
        { "fractional", { 40.5, 20.25 }, { -1, -1, 42.5, 22.25 } },
        { "shorter than one step", { 0.5, 0.25 }, { -1, -1, 2.5, 2.25 } },
        { "a vertical line, whose bottom edge has no steps", { 0, 10 }, { -1, -1, 2, 11 } },
    };
    for (const BoundsCase& c : cases) {
        Graphics ants;
        SelectionOutline::drawDashedRect(ants, c.corner);
        EXPECT_EQ(ants.bounds(&ants), c.bounds) << c.name;
    }
}

TEST(SelectionOutlineTest, ARectangleAtTheOriginIsNoOutline)
{
    Graphics ants;
    SelectionOutline::drawDashedRect(ants, { 30, 30 });
    SelectionOutline::drawDashedRect(ants, { 0, 0 });
    EXPECT_TRUE(ants.bounds(&ants).isNull());
}

// Along each edge, the unit [j, j + 1] shows when step j, j + 1 or j + 2 is visible: a visible
// step k draws from k - 1 to k, and its round caps reach one unit further on either side.
bool unitShows(int j)
{
    return SelectionOutline::dashAlpha(j) + SelectionOutline::dashAlpha(j + 1)
        + SelectionOutline::dashAlpha(j + 2)
        > 0;
}

TEST(SelectionOutlineTest, EachEdgeIsDashedFromItsOwnStart)
{
    constexpr int zoom = 4;
    const QPointF corner(24, 18);
    Graphics ants;
    SelectionOutline::drawDashedRect(ants, corner);
    const RasterPtr picture = Raster::create(40 * zoom, 40 * zoom, Transparency::Opaque);
    picture->draw(ants, QTransform::fromTranslate(5, 5) * QTransform::fromScale(zoom, zoom), Smoothing::On);
    auto marked = [&](QPointF at) {
        const QPoint pixel = ((at + QPointF(5, 5)) * zoom).toPoint();
        return qGray(picture->pixel(pixel.x(), pixel.y())) < 128;
    };
    // Units away from the corners, where the other edges' caps do not reach.
    for (int j = 2; j < 16; ++j) {
        const double along = j + 0.5;
        EXPECT_EQ(marked({ along, 0 }), unitShows(j)) << "top " << j;
        EXPECT_EQ(marked({ along, corner.y() }), unitShows(j)) << "bottom " << j;
        EXPECT_EQ(marked({ 0, along }), unitShows(j)) << "left " << j;
        EXPECT_EQ(marked({ corner.x(), along }), unitShows(j)) << "right " << j;
    }
}

} // namespace
