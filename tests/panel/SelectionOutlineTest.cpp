#include "panel/SelectionOutline.h"

#include "display/Graphics.h"
#include "display/Raster.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

const QRectF everywhere(-1e6, -1e6, 2e6, 2e6);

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
        SelectionOutline::drawDashedRect(ants, c.corner, everywhere);
        EXPECT_EQ(ants.bounds(&ants), c.bounds) << c.name;
    }
}

TEST(SelectionOutlineTest, ARectangleAtTheOriginIsNoOutline)
{
    Graphics ants;
    SelectionOutline::drawDashedRect(ants, { 30, 30 }, everywhere);
    SelectionOutline::drawDashedRect(ants, { 0, 0 }, everywhere);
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
    SelectionOutline::drawDashedRect(ants, corner, everywhere);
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

RasterPtr drawn(const Graphics& ants, const QRectF& area)
{
    constexpr int zoom = 4;
    const RasterPtr picture
        = Raster::create(int(area.width()) * zoom, int(area.height()) * zoom, Transparency::Opaque);
    picture->draw(ants,
        QTransform::fromTranslate(-area.left(), -area.top()) * QTransform::fromScale(zoom, zoom),
        Smoothing::On);
    return picture;
}

// Whatever the rectangle's size and wherever the area shown, the outline shows there what the whole
// walk would, keeps the whole walk's bounds, and costs steps of the area shown only.
TEST(SelectionOutlineTest, AnOutlineCostsWhatTheShownAreaShowsOfIt)
{
    const struct {
        const char* name;
        QPointF corner;
        QRectF shown;
    } cases[] = {
        { "the far corner shown", { 3000, 2000 }, { 2950, 1960, 100, 80 } },
        { "the near corner shown", { -3000, 2000 }, { -40, -30, 100, 80 } },
        { "the middle of the edges shown", { 3000, -2000 }, { 1480, -1030, 100, 80 } },
        { "nothing shown", { 3000, 2000 }, { 800, 700, 100, 80 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics whole;
        SelectionOutline::drawDashedRect(whole, c.corner, everywhere);
        Graphics shown;
        SelectionOutline::drawDashedRect(shown, c.corner, c.shown);
        EXPECT_EQ(shown.bounds(&shown), whole.bounds(&whole));
        EXPECT_EQ(drawn(shown, c.shown)->image(), drawn(whole, c.shown)->image());
        EXPECT_LT(shown.commandCount(), 4 * 2 * (100 + 20));
    }
}

// A panel shown at a hundredth of its size puts a short drag a hundred times as far in its units;
// an edge shows at most so many steps whatever the area shown.
TEST(SelectionOutlineTest, AnEdgeShowsAtMostSoManyStepsHoweverLong)
{
    for (const double length : { 1e5, 1e9, 1e15 }) {
        Graphics ants;
        SelectionOutline::drawDashedRect(
            ants, { length, length }, QRectF(-length, -length, 3 * length, 3 * length));
        EXPECT_LE(ants.commandCount(), std::size_t(4 * 2 * (SelectionOutline::maxShownSteps + 4))) << length;
        EXPECT_GE(ants.bounds(&ants).width(), std::min(length, 1e12)) << length;
    }
}

} // namespace
