#pragma once

#include "display/BitMask.h"

#include <memory>
#include <vector>

namespace ink {

// The components of a mask joined across edges, found one run at a time rather than one pixel at a
// time: a run is a stretch of set bits in a row, and two runs of neighbouring rows are joined where
// they share a column. One sweep down the rows labels the runs: a run that touches the row above
// takes the label of the first run it touches there, any further run it touches is united with it
// (a union-find that keeps the smallest label as the root), and only a run that touches nothing
// above gets a label of its own. The seeds are joined to label 0.
//
// Runs and the columns where they touch are found with word operations, so the work grows with the
// number of runs and words, however long and winding the components are.
class RunComponents {
public:
    // The bits of the mask joined across edges to a bit of seeds that lies in the mask.
    static BitMask reachable(const BitMask& mask, const BitMask& seeds);

private:
    // One row's runs: the bit of each run's last pixel, and each run's label at that pixel.
    struct RowRuns {
        std::vector<quint64> ends;
        std::vector<int> labels;

        int labelAt(int word, int bit) const;
    };
    // Per word of a row: the first column of each stretch it shares with the row above, the first of
    // those in each run, and the bits of each run from its first one on.
    struct Touches {
        std::vector<quint64> joins;
        std::vector<quint64> firsts;
        std::vector<quint64> after;
    };

    explicit RunComponents(const BitMask& mask);

    void findTouches(int y);
    void labelRow(int y, const RowRuns& above, RowRuns& row);
    void joinSeeds(int y, const BitMask& seeds, const RowRuns& row);
    // Points every label at its root; gives how many labels joined the seeds.
    std::size_t resolve();
    BitMask seededRuns() const;

    void unite(int a, int b);

    const BitMask& m_mask;
    std::unique_ptr<int[]> m_parent;
    std::size_t m_labels = 1;
    // The label of every run, in row order.
    std::unique_ptr<int[]> m_runLabels;
    std::size_t m_runs = 0;
    Touches m_touches;
    // The labels a row's runs take from the row above.
    std::unique_ptr<int[]> m_firstLabels;
};

} // namespace ink
