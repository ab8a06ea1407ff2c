/*
 * Files numbered pieces in a hash map of grid cells, and keeps those that cover too many cells or
 * lie too far out in a separate list. Adding and removing both work out a piece's cells from its
 * bounds, so a piece must be taken back with the bounds it was filed with. Numbers rise in filing
 * order, which keeps each list sorted.
 */
#include "display/PieceIndex.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Beyond this many cells from the origin a piece is kept with the large ones; the cells' numbers
// then stay far inside 32 bits.
constexpr double farthestCell = 1 << 24;

} // namespace

std::int64_t PieceIndex::cellOf(double v)
{
    const double cell = std::floor(v / cellSize);
    // Clamped before the cast, which would be undefined for a huge double; NaN and infinities land
    // on the farthest cell, so such bounds count as large.
    return std::int64_t(std::isfinite(cell) ? std::clamp(cell, -farthestCell, farthestCell) : farthestCell);
}

std::uint64_t PieceIndex::key(std::int64_t x, std::int64_t y)
{
    // Narrowing to 32 unsigned bits keeps a negative y from sign-extending over x's half.
    return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(y));
}

PieceIndex::Cells PieceIndex::cellsOf(const QRectF& bounds)
{
    Cells cells { cellOf(bounds.left()), cellOf(bounds.top()), cellOf(bounds.right()),
        cellOf(bounds.bottom()), false };
    const bool far = std::abs(cells.left) >= farthestCell || std::abs(cells.right) >= farthestCell
        || std::abs(cells.top) >= farthestCell || std::abs(cells.bottom) >= farthestCell;
    // Bounds from 0 to 127 both ways touch 8 x 8 = 64 cells and are still filed; up to 128 they
    // touch 81 and are large.
    cells.large = far || (cells.right - cells.left + 1) * (cells.bottom - cells.top + 1) > maxCellsPerPiece;
    return cells;
}

void PieceIndex::add(const QRectF& bounds)
{
    const auto piece = std::uint32_t(m_size++);
    const Cells cells = cellsOf(bounds);
    if (cells.large) {
        m_large.push_back(piece);
        return;
    }
    for (std::int64_t y = cells.top; y <= cells.bottom; ++y) {
        for (std::int64_t x = cells.left; x <= cells.right; ++x)
            m_cells[key(x, y)].push_back(piece);
    }
}

// Every list holds its pieces in filing order, so the last ones sit at the lists' ends.
void PieceIndex::removeLast(std::span<const QRectF> bounds)
{
    // Lowered first, as removed() tells the pieces to drop by their numbers being at or above the
    // new size.
    m_size -= std::min(m_size, bounds.size());
    const auto removed
        = [this](const std::vector<std::uint32_t>& list) { return !list.empty() && list.back() >= m_size; };
    while (removed(m_large))
        m_large.pop_back();
    for (const QRectF& each : bounds) {
        const Cells cells = cellsOf(each);
        if (cells.large)
            continue;
        for (std::int64_t y = cells.top; y <= cells.bottom; ++y) {
            for (std::int64_t x = cells.left; x <= cells.right; ++x) {
                const auto found = m_cells.find(key(x, y));
                // An earlier piece of this call may have emptied and erased the cell already.
                if (found == m_cells.end())
                    continue;
                while (removed(found->second))
                    found->second.pop_back();
                if (found->second.empty())
                    m_cells.erase(found);
            }
        }
    }
}

void PieceIndex::clear()
{
    m_cells.clear();
    m_large.clear();
    m_size = 0;
}

} // namespace ink
