/*
 * Works on whole words wherever it can: the set operations run straight through the bit vector,
 * growing shifts rows, and the search for connected pixels is left to RunComponents. Masks that
 * are combined must have the same size, as the loops count this mask's words and index the other's
 * with them. Inverting and growing can set bits past the width and clear them before they return,
 * which lets any and first read words unmasked.
 */
#include "display/BitMask.h"

#include "display/RunComponents.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ink {

namespace {

constexpr quint64 allSet = ~quint64(0);

// The row moved k pixels (0 < k < 64) towards higher x (Up) or lower x (Down); `edge` stands for the
// bits beyond the row's ends.
quint64 movedUp(const quint64* row, int i, int k, quint64 edge)
{
    // The k highest bits of the word below become the k lowest bits here. A k of 0 would shift
    // that word by 64, which C++ leaves undefined.
    const quint64 lower = i > 0 ? row[i - 1] : edge;
    return (row[i] << k) | (lower >> (64 - k));
}

quint64 movedDown(const quint64* row, int i, int words, int k, quint64 edge)
{
    const quint64 upper = i + 1 < words ? row[i + 1] : edge;
    return (row[i] >> k) | (upper << (64 - k));
}

} // namespace

// A width of 70 takes two words and a last-word mask of 63, the six bits in use. A multiple of 64
// is handled apart, because the formula would give 0 there and wipe a full word.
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

void BitMask::setSpan(int y, int left, int right)
{
    quint64* bits = row(y);
    for (int i = left / 64; i <= right / 64; ++i) {
        // The span is cut to this word's bits. For pixels 60 to 70, word 0 gets bits 60 to 63 and
        // word 1 gets bits 0 to 6.
        const int from = std::max(left - 64 * i, 0);
        const int to = std::min(right - 64 * i, 63);
        bits[i] |= (allSet >> (63 - to)) & (allSet << from);
    }
}

bool BitMask::any() const
{
    return std::any_of(m_bits.begin(), m_bits.end(), [](quint64 word) { return word != 0; });
}

std::optional<QPoint> BitMask::first() const
{
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        // The lowest set bit is the leftmost pixel of the word. With two words per row, word 3
        // with lowest bit 5 gives x = 69, y = 1.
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
    // A mask of zero width has no last word, and the index would be -1.
    if (m_words > 0)
        row[m_words - 1] &= m_lastWordMask;
}

// Separable by rows: a disk is, at row offset dy, a run of half-width floor(sqrt(r^2 - dy^2)). Each
// row is first grown sideways by every half-width, then the rows are joined.
BitMask BitMask::dilated(int radius, bool outsideSet) const
{
    // The shifts below need amounts under 64, so a larger radius grows by 63 only.
    radius = std::clamp(radius, 0, 63);
    const int n = m_words;
    const quint64 edge = outsideSet ? allSet : 0;
    std::vector<int> halfWidth(std::size_t(radius) + 1);
    // For radius 2 the half-widths are 2, 1 and 0 at row offsets 0, 1 and 2.
    for (int dy = 0; dy <= radius; ++dy)
        halfWidth[std::size_t(dy)] = int(std::floor(std::sqrt(double(radius * radius - dy * dy))));
    // sideways[r] holds every row grown by r pixels both ways.
    std::vector<BitMask> sideways(std::size_t(radius) + 1, BitMask(m_width, m_height));
    std::vector<quint64> source(static_cast<std::size_t>(n));
    for (int y = 0; y < m_height; ++y) {
        std::copy(row(y), row(y) + n, source.begin());
        // The outside begins within the last word when the width is no multiple of 64, so its
        // padding has to count as set too. With `edge` alone, the right border would start too far
        // out.
        if (outsideSet && n > 0)
            source[std::size_t(n) - 1] |= ~m_lastWordMask;
        std::copy(source.begin(), source.end(), sideways[0].row(y));
        for (int r = 1; r <= radius; ++r) {
            // The row grown by r - 1 already holds the smaller shifts, so each step adds just the
            // two shifts by r.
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
            // A row above or below the mask is wholly set under outsideSet and so fills the target
            // row; otherwise it adds nothing.
            if (from < 0 || from >= m_height) {
                if (outsideSet)
                    std::fill(target, target + n, allSet);
                continue;
            }
            const quint64* grown = sideways[std::size_t(halfWidth[std::size_t(std::abs(dy))])].row(from);
            for (int i = 0; i < n; ++i)
                target[i] |= grown[i];
        }
        // Shifting up, the set padding and the fill can all leave bits past the width.
        clearPadding(target);
    }
    return out;
}

BitMask BitMask::reachable(const BitMask& seeds) const
{
    return RunComponents::reachable(*this, seeds);
}

} // namespace ink
