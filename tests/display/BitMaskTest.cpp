/*
 * Checks BitMask against slow pixel-by-pixel versions of the same operations. Random masks of a
 * fixed size go through dilated() and reachable(), and the results must equal those of dilatedAt()
 * and reachableByQueue() at every pixel. A comb-shaped mask and a completely set one add cases
 * that random noise hardly produces. The helpers share the width and height constants, so the
 * masks they are given must have that size.
 */
#include "display/BitMask.h"

#include <gtest/gtest.h>
#include <queue>
#include <random>

using namespace ink;

namespace {

// Rows wider than two words, so that growth and runs cross word boundaries both ways.
constexpr int width = 150;
constexpr int height = 40;

BitMask randomMask(std::mt19937& random, double share)
{
    std::bernoulli_distribution on(share);
    BitMask mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (on(random))
                mask.set(x, y);
    return mask;
}

// The disk takes in offsets whose distance equals the radius: for radius 5, (3, 4) counts because
// 9 + 16 = 25, while (4, 4) with 32 does not. Radius 0 leaves just the pixel itself.
bool dilatedAt(const BitMask& mask, int x, int y, int radius, bool outsideSet)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy > radius * radius)
                continue;
            const int nx = x + dx;
            const int ny = y + dy;
            const bool outside = nx < 0 || ny < 0 || nx >= width || ny >= height;
            if (outside ? outsideSet : mask.test(nx, ny))
                return true;
        }
    }
    return false;
}

BitMask reachableByQueue(const BitMask& mask, const BitMask& seeds)
{
    BitMask out(width, height);
    std::queue<QPoint> pending;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask.test(x, y) && seeds.test(x, y)) {
                out.set(x, y);
                pending.push(QPoint(x, y));
            }
    while (!pending.empty()) {
        const QPoint p = pending.front();
        pending.pop();
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint n = p + step;
            // Steps from an edge pixel leave the grid, so this relies on test() being false there.
            // Marking a pixel as it is queued keeps it from being queued twice.
            if (mask.test(n) && !out.test(n)) {
                out.set(n.x(), n.y());
                pending.push(n);
            }
        }
    }
    return out;
}

void expectSame(const BitMask& a, const BitMask& b)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(a.test(x, y), b.test(x, y)) << x << "," << y;
}

TEST(BitMask, GrowsByADiskAsPixelByPixel)
{
    std::mt19937 random(3);
    for (const int radius : { 0, 1, 4, 5 }) {
        for (const bool outsideSet : { false, true }) {
            const BitMask mask = randomMask(random, 0.01);
            const BitMask grown = mask.dilated(radius, outsideSet);
            BitMask expected(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (dilatedAt(mask, x, y, radius, outsideSet))
                        expected.set(x, y);
            expectSame(grown, expected);
        }
    }
}

// Teeth one pixel wide hanging from a bar along the bottom row, every other one cut off above it:
// the teeth meet only at the last row, long after their runs were found apart.
BitMask comb()
{
    BitMask mask(width, height);
    // The tooth at x = 0 ends at row 37 and misses the bar in row 39; the one at x = 2 reaches row
    // 38 and touches it.
    for (int x = 0; x < width; x += 2)
        for (int y = 0; y + (x % 4 ? 1 : 2) < height; ++y)
            mask.set(x, y);
    mask.setSpan(height - 1, 0, width - 1);
    return mask;
}

TEST(BitMask, ReachesWhatAQueueFloodReaches)
{
    std::mt19937 random(7);
    for (const double share : { 0.45, 0.6, 0.75 }) {
        const BitMask mask = randomMask(random, share);
        const BitMask seeds = randomMask(random, 0.002);
        expectSame(mask.reachable(seeds), reachableByQueue(mask, seeds));
    }
    // In order: a tooth cut off from the bar, a tooth that touches it, a pixel of the bar between
    // two teeth, and a pixel outside the mask, from which nothing is reached.
    for (const QPoint seed : { QPoint(0, 0), QPoint(146, 0), QPoint(75, 39), QPoint(1, 0) }) {
        BitMask seeds(width, height);
        seeds.set(seed.x(), seed.y());
        expectSame(comb().reachable(seeds), reachableByQueue(comb(), seeds));
    }
    BitMask full(width, height);
    full = full.inverted();
    BitMask corner(width, height);
    corner.set(width - 1, height - 1);
    const BitMask all = full.reachable(corner);
    EXPECT_TRUE(all.test(0, 0));
    EXPECT_EQ(all.first(), QPoint(0, 0));
    EXPECT_FALSE(BitMask(width, height).first());
}

} // namespace
