#include "display/BitMask.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ink {

namespace {

constexpr quint64 allSet = ~quint64(0);

// The bits of g carried towards higher (Up) or lower (Down) bits through the runs of p that hold
// them: a parallel prefix over the word (g must lie in p).
quint64 spreadUp(quint64 g, quint64 p)
{
    for (int k = 1; k < 64; k *= 2) {
        g |= p & (g << k);
        p &= p << k;
    }
    return g;
}

quint64 spreadDown(quint64 g, quint64 p)
{
    for (int k = 1; k < 64; k *= 2) {
        g |= p & (g >> k);
        p &= p >> k;
    }
    return g;
}

// The runs of the row `mask` that hold a bit of `seeds`, into `runs`; runs cross word boundaries.
void fillRuns(const quint64* seeds, const quint64* mask, quint64* runs, int words)
{
    quint64 carry = 0;
    for (int i = 0; i < words; ++i) {
        runs[i] = spreadUp(seeds[i] | (carry & mask[i]), mask[i]);
        carry = runs[i] >> 63;
    }
    carry = 0;
    for (int i = words - 1; i >= 0; --i) {
        runs[i] = spreadDown(runs[i] | ((carry << 63) & mask[i]), mask[i]);
        carry = runs[i] & 1;
    }
}

// The row moved k pixels (0 < k < 64) towards higher x (Up) or lower x (Down); `edge` stands for the
// bits beyond the row's ends.
quint64 movedUp(const quint64* row, int i, int k, quint64 edge)
{
    const quint64 lower = i > 0 ? row[i - 1] : edge;
    return (row[i] << k) | (lower >> (64 - k));
}

quint64 movedDown(const quint64* row, int i, int words, int k, quint64 edge)
{
    const quint64 upper = i + 1 < words ? row[i + 1] : edge;
    return (row[i] >> k) | (upper << (64 - k));
}

} // namespace

BitMask::BitMask(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_words((m_width + 63) / 64)
    , m_lastWordMask(m_width % 64 == 0 ? allSet : (quint64(1) << (m_width % 64)) - 1)
    , m_bits(std::size_t(m_words) * std::size_t(m_height), 0)
{
}

bool BitMask::test(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return (row(y)[x / 64] >> (x % 64)) & 1;
}

void BitMask::set(int x, int y)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        row(y)[x / 64] |= quint64(1) << (x % 64);
}

bool BitMask::any() const
{
    return std::any_of(m_bits.begin(), m_bits.end(), [](quint64 word) { return word != 0; });
}

std::optional<QPoint> BitMask::first() const
{
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        if (m_bits[i])
            return QPoint(int(i % std::size_t(m_words)) * 64 + std::countr_zero(m_bits[i]),
                int(i / std::size_t(m_words)));
    }
    return std::nullopt;
}

BitMask& BitMask::operator&=(const BitMask& other)
{
    for (std::size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] &= other.m_bits[i];
    return *this;
}

BitMask& BitMask::operator|=(const BitMask& other)
{
    for (std::size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] |= other.m_bits[i];
    return *this;
}

BitMask& BitMask::subtract(const BitMask& other)
{
    for (std::size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] &= ~other.m_bits[i];
    return *this;
}

BitMask BitMask::inverted() const
{
    BitMask out = *this;
    for (quint64& word : out.m_bits)
        word = ~word;
    for (int y = 0; y < m_height; ++y)
        clearPadding(out.row(y));
    return out;
}

void BitMask::clearPadding(quint64* row) const
{
    if (m_words > 0)
        row[m_words - 1] &= m_lastWordMask;
}

// Separable by rows: a disk is, at row offset dy, a run of half-width floor(sqrt(r^2 - dy^2)). Each
// row is first grown sideways by every half-width, then the rows are joined.
BitMask BitMask::dilated(int radius, bool outsideSet) const
{
    radius = std::clamp(radius, 0, 63);
    const int n = m_words;
    const quint64 edge = outsideSet ? allSet : 0;
    std::vector<int> halfWidth(std::size_t(radius) + 1);
    for (int dy = 0; dy <= radius; ++dy)
        halfWidth[std::size_t(dy)] = int(std::floor(std::sqrt(double(radius * radius - dy * dy))));
    // sideways[r] holds every row grown by r pixels both ways.
    std::vector<BitMask> sideways(std::size_t(radius) + 1, BitMask(m_width, m_height));
    std::vector<quint64> source(static_cast<std::size_t>(n));
    for (int y = 0; y < m_height; ++y) {
        std::copy(row(y), row(y) + n, source.begin());
        if (outsideSet && n > 0)
            source[std::size_t(n) - 1] |= ~m_lastWordMask;
        std::copy(source.begin(), source.end(), sideways[0].row(y));
        for (int r = 1; r <= radius; ++r) {
            const quint64* previous = sideways[std::size_t(r) - 1].row(y);
            quint64* grown = sideways[std::size_t(r)].row(y);
            for (int i = 0; i < n; ++i)
                grown[i] = previous[i] | movedUp(source.data(), i, r, edge)
                    | movedDown(source.data(), i, n, r, edge);
        }
    }
    BitMask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        quint64* target = out.row(y);
        for (int dy = -radius; dy <= radius; ++dy) {
            const int from = y + dy;
            if (from < 0 || from >= m_height) {
                if (outsideSet)
                    std::fill(target, target + n, allSet);
                continue;
            }
            const quint64* grown = sideways[std::size_t(halfWidth[std::size_t(std::abs(dy))])].row(from);
            for (int i = 0; i < n; ++i)
                target[i] |= grown[i];
        }
        clearPadding(target);
    }
    return out;
}

// A row is filled along its runs from what it holds and from its neighbours above and below; a row
// that gained pixels sends its neighbours back to be looked at again, until none gains.
BitMask BitMask::reachable(const BitMask& seeds) const
{
    const int n = m_words;
    BitMask out(m_width, m_height);
    std::vector<int> pending;
    std::vector<char> queued(std::size_t(m_height), 0);
    auto queue = [&](int y) {
        if (y >= 0 && y < m_height && !queued[std::size_t(y)]) {
            queued[std::size_t(y)] = 1;
            pending.push_back(y);
        }
    };
    std::vector<quint64> grow(static_cast<std::size_t>(n));
    for (int y = 0; y < m_height; ++y) {
        quint64 any = 0;
        for (int i = 0; i < n; ++i) {
            grow[std::size_t(i)] = seeds.row(y)[i] & row(y)[i];
            any |= grow[std::size_t(i)];
        }
        if (!any)
            continue;
        fillRuns(grow.data(), row(y), out.row(y), n);
        queue(y - 1);
        queue(y + 1);
    }
    while (!pending.empty()) {
        const int y = pending.back();
        pending.pop_back();
        queued[std::size_t(y)] = 0;
        const quint64* above = y > 0 ? out.row(y - 1) : nullptr;
        const quint64* below = y + 1 < m_height ? out.row(y + 1) : nullptr;
        quint64* filled = out.row(y);
        quint64 gained = 0;
        for (int i = 0; i < n; ++i) {
            const quint64 next = ((above ? above[i] : 0) | (below ? below[i] : 0)) & row(y)[i] & ~filled[i];
            gained |= next;
            grow[std::size_t(i)] = filled[i] | next;
        }
        if (!gained)
            continue;
        fillRuns(grow.data(), row(y), filled, n);
        queue(y - 1);
        queue(y + 1);
    }
    return out;
}

} // namespace ink
