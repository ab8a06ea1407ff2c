#include "display/RunComponents.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace ink {

namespace {

// Label 0 stands for the seeds: every run that holds a seed is joined to it.
constexpr int seedLabel = 0;

// The first bit of every stretch of set bits in a row's words, stretches crossing word boundaries.
quint64 stretchStarts(const quint64* bits, int i)
{
    return bits[i] & ~((bits[i] << 1) | (i > 0 ? bits[i - 1] >> 63 : 0));
}

// The last bit of every stretch of set bits in a row of `words` words.
quint64 stretchEnds(const quint64* bits, int i, int words)
{
    return bits[i] & ~((bits[i] >> 1) | (i + 1 < words ? bits[i + 1] << 63 : 0));
}

// The set bits of a word, lowest first, by their bit number.
template <typename Each> [[gnu::always_inline]] inline void forEachBit(quint64 bits, Each&& each)
{
    for (; bits; bits &= bits - 1)
        each(std::countr_zero(bits));
}

// The bits of p at or above a bit of g in the same stretch of p (g must lie in p). Adding a bit of g
// to p carries through the set bits above it up to the stretch's end, so the sum differs from p
// there.
quint64 spreadUp(quint64 g, quint64 p)
{
    return (((p + g) ^ p ^ g) & p) | g;
}

} // namespace

RunComponents::RunComponents(const BitMask& mask)
    : m_mask(mask)
{
    const std::size_t words = std::size_t(mask.wordsPerRow());
    m_touches = { std::vector<quint64>(words), std::vector<quint64>(words), std::vector<quint64>(words) };
    // A row holds at most one run in two pixels. The arrays are left uninitialised: only as much of
    // them is touched as there are runs.
    const std::size_t runsPerRow = std::size_t(mask.width()) / 2 + 1;
    const std::size_t runs = runsPerRow * std::size_t(mask.height());
    m_parent = std::make_unique_for_overwrite<int[]>(runs + 1);
    m_runLabels = std::make_unique_for_overwrite<int[]>(runs);
    // One more than the runs of a row, which the row's last run may read and not use.
    m_firstLabels = std::make_unique<int[]>(runsPerRow + 1);
    m_parent[0] = seedLabel;
}

BitMask RunComponents::reachable(const BitMask& mask, const BitMask& seeds)
{
    RunComponents components(mask);
    const std::size_t words = std::size_t(mask.wordsPerRow());
    const std::size_t columns = words * 64;
    RowRuns rows[2] = { { std::vector<quint64>(words), std::vector<int>(columns) },
        { std::vector<quint64>(words), std::vector<int>(columns) } };
    for (int y = 0; y < mask.height(); ++y) {
        RowRuns& row = rows[y % 2];
        components.findTouches(y);
        components.labelRow(y, rows[(y + 1) % 2], row);
        components.joinSeeds(y, seeds, row);
    }
    const std::size_t seeded = components.resolve();
    if (seeded == 0)
        return BitMask(mask.width(), mask.height());
    if (seeded + 1 == components.m_labels)
        return mask;
    return components.seededRuns();
}

// The columns where row y meets the row above, as the words of Touches.
void RunComponents::findTouches(int y)
{
    const quint64* bits = m_mask.row(y);
    const quint64* upper = y > 0 ? m_mask.row(y - 1) : nullptr;
    quint64 previousShared = 0;
    quint64 previousAfter = 0;
    for (std::size_t i = 0; i < std::size_t(m_mask.wordsPerRow()); ++i) {
        const quint64 shared = upper ? upper[i] & bits[i] : 0;
        const quint64 joins = shared & ~((shared << 1) | (previousShared >> 63));
        const quint64 after = spreadUp(joins | ((previousAfter >> 63) & bits[i]), bits[i]);
        m_touches.joins[i] = joins;
        m_touches.firsts[i] = joins & ~((after << 1) | (previousAfter >> 63));
        m_touches.after[i] = after;
        previousShared = shared;
        previousAfter = after;
    }
}

// The label of the run that holds the pixel at bit `bit` of word i.
[[gnu::always_inline]] inline int RunComponents::RowRuns::labelAt(int i, int bit) const
{
    quint64 after = ends[std::size_t(i)] & (~quint64(0) << bit);
    while (!after)
        after = ends[std::size_t(++i)];
    return labels[std::size_t(64 * i + std::countr_zero(after))];
}

void RunComponents::labelRow(int y, const RowRuns& above, RowRuns& row)
{
    const int words = m_mask.wordsPerRow();
    const quint64* bits = m_mask.row(y);
    quint64* ends = row.ends.data();
    int* labels = row.labels.data();
    int* inherited = m_firstLabels.get();
    for (int i = 0; i < words; ++i) {
        ends[i] = stretchEnds(bits, i, words);
        forEachBit(m_touches.firsts[std::size_t(i)], [&](int bit) { *inherited++ = above.labelAt(i, bit); });
    }
    // A run that touches the row above (its end lies after a touch) takes the label of the first run
    // it touches there, in the same order; any other run takes a new label.
    inherited = m_firstLabels.get();
    int next = int(m_labels);
    int* runLabel = m_runLabels.get() + m_runs;
    for (int i = 0; i < words; ++i) {
        const quint64 after = m_touches.after[std::size_t(i)];
        forEachBit(ends[i], [&](int bit) {
            const bool touches = (after >> bit) & 1;
            const int label = touches ? *inherited : next;
            inherited += touches;
            next += !touches;
            labels[64 * i + bit] = label;
            *runLabel++ = label;
        });
    }
    m_runs = std::size_t(runLabel - m_runLabels.get());
    for (; m_labels < std::size_t(next); ++m_labels)
        m_parent[m_labels] = int(m_labels);
    for (int i = 0; i < words; ++i) {
        forEachBit(m_touches.joins[std::size_t(i)] & ~m_touches.firsts[std::size_t(i)],
            [&](int bit) { unite(above.labelAt(i, bit), row.labelAt(i, bit)); });
    }
}

void RunComponents::joinSeeds(int y, const BitMask& seeds, const RowRuns& row)
{
    const quint64* bits = m_mask.row(y);
    const quint64* seeded = seeds.row(y);
    quint64 previous = 0;
    for (int i = 0; i < m_mask.wordsPerRow(); ++i) {
        const quint64 held = bits[i] & seeded[i];
        if (held)
            forEachBit(held & ~((held << 1) | (previous >> 63)),
                [&](int bit) { unite(seedLabel, row.labelAt(i, bit)); });
        previous = held;
    }
}

std::size_t RunComponents::resolve()
{
    std::size_t seeded = 0;
    for (std::size_t label = 1; label < m_labels; ++label) {
        m_parent[label] = m_parent[std::size_t(m_parent[label])];
        seeded += m_parent[label] == seedLabel;
    }
    return seeded;
}

// The runs joined to the seeds, found again in row order, spread from their first bits along the mask.
BitMask RunComponents::seededRuns() const
{
    BitMask out(m_mask.width(), m_mask.height());
    const int* runLabel = m_runLabels.get();
    for (int y = 0; y < m_mask.height(); ++y) {
        const quint64* bits = m_mask.row(y);
        quint64* kept = out.row(y);
        quint64 carry = 0;
        for (int i = 0; i < m_mask.wordsPerRow(); ++i) {
            quint64 firsts = 0;
            forEachBit(stretchStarts(bits, i),
                [&](int bit) { firsts |= quint64(m_parent[std::size_t(*runLabel++)] == seedLabel) << bit; });
            kept[i] = spreadUp(firsts | (carry & bits[i]), bits[i]);
            carry = kept[i] >> 63;
        }
    }
    return out;
}

// Rem's union with splicing: both labels climb towards their roots together, the one with the larger
// parent first, and each step hangs the label climbed from on the smaller parent. Parents never
// exceed their labels, so the roots are the components' smallest labels.
void RunComponents::unite(int a, int b)
{
    int* parent = m_parent.get();
    while (parent[a] != parent[b]) {
        if (parent[a] < parent[b])
            std::swap(a, b);
        const int next = parent[a];
        parent[a] = parent[b];
        if (next == a)
            return;
        a = next;
    }
}

} // namespace ink
