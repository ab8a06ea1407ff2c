#include "display/GapClosingFill.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

namespace {

BitMask single(int width, int height, QPoint at)
{
    BitMask mask(width, height);
    mask.set(at.x(), at.y());
    return mask;
}

// The core pixel nearest to the seed within the radius; the seed lies in the core's grown area, so
// there is one.
QPoint nearestCore(const BitMask& core, QPoint seed, int radius)
{
    QPoint nearest = seed;
    int best = std::numeric_limits<int>::max();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int distance = dx * dx + dy * dy;
            if (distance < best && distance <= radius * radius && core.test(seed.x() + dx, seed.y() + dy)) {
                best = distance;
                nearest = seed + QPoint(dx, dy);
            }
        }
    }
    return nearest;
}

// Bit x of the result is set where pixel x of the 64 at p equals the value (count of them: 64 or
// fewer at the row's end).
quint64 equalBits(const quint32* p, int count, quint32 value)
{
    quint64 bits = 0;
    int x = 0;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(int(value));
    for (; x + 4 <= count; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        bits |= quint64(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, key)))) << x;
    }
#endif
    for (; x < count; ++x)
        bits |= quint64(p[x] == value) << x;
    return bits;
}

} // namespace

BitMask GapClosingFill::pixelsOf(const QImage& image, quint32 value, const QRect& inside)
{
    BitMask out(image.width(), image.height());
    const QRect in = inside.intersected(image.rect());
    if (in.isEmpty())
        return out;
    // The columns inside, as a row of bits.
    BitMask columns(image.width(), 1);
    for (int x = in.left(); x <= in.right(); ++x)
        columns.set(x, 0);
    for (int y = in.top(); y <= in.bottom(); ++y) {
        const quint32* pixels = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint64* bits = out.row(y);
        for (int i = 0; i < out.wordsPerRow(); ++i)
            bits[i]
                = equalBits(pixels + 64 * i, std::min(64, image.width() - 64 * i), value) & columns.row(0)[i];
    }
    return out;
}

BitMask GapClosingFill::area(const QImage& image, quint32 area, QPoint seed, int radius, const QRect& inside)
{
    const int width = image.width();
    const int height = image.height();
    const BitMask free = pixelsOf(image, area, inside);
    if (!free.test(seed))
        return BitMask(width, height);
    BitMask core = free;
    core.subtract(free.inverted().dilated(radius, true));
    const BitMask cover = core.dilated(radius);
    BitMask pockets = free;
    pockets.subtract(cover);
    QPoint start = seed;
    BitMask pocket;
    if (!cover.test(seed)) {
        pocket = pockets.reachable(single(width, height, seed));
        BitMask beside = pocket.dilated(1);
        beside &= cover;
        const std::optional<QPoint> region = beside.first();
        if (!region)
            return pocket;
        start = *region;
    }
    BitMask region = core.reachable(single(width, height, nearestCore(core, start, radius))).dilated(radius);
    region &= free;
    BitMask others = cover;
    others.subtract(region);
    BitMask corners = pockets;
    if (others.any())
        corners.subtract(pockets.reachable(others.dilated(1)));
    region |= corners.reachable(region.dilated(1));
    // A seed in the gap between two regions fills the gap alone.
    return region.test(seed) ? region : pocket;
}

} // namespace ink
