#pragma once

#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace ink {

// Which of a layer's pieces may hold a point: each piece is filed under the cells of a square grid
// that its bounds touch, so that a hit test looks only at the pieces of the point's cell rather
// than at every piece of a long stroke. Pieces that reach over many cells are kept apart and always
// looked at. Pieces are filed in drawing order and taken back from the end.
class PieceIndex {
public:
    static constexpr double cellSize = 16;
    static constexpr std::int64_t maxCellsPerPiece = 64;

    std::size_t size() const { return m_size; }
    // Files the next piece.
    void add(const QRectF& bounds);
    // Takes back the last pieces, given their bounds, last first or in any order.
    void removeLast(std::span<const QRectF> bounds);
    void clear();

    // Whether test(i) holds for a filed piece i whose bounds may hold the point. The newest pieces
    // are tried first: a point under the pointer lies on them most often.
    template <typename Test> bool any(const QPointF& point, Test&& test) const
    {
        for (auto piece = m_large.rbegin(); piece != m_large.rend(); ++piece) {
            if (test(*piece))
                return true;
        }
        const auto found = m_cells.find(key(cellOf(point.x()), cellOf(point.y())));
        if (found == m_cells.end())
            return false;
        for (auto piece = found->second.rbegin(); piece != found->second.rend(); ++piece) {
            if (test(*piece))
                return true;
        }
        return false;
    }

private:
    struct Cells {
        std::int64_t left = 0, top = 0, right = -1, bottom = -1;
        bool large = true;
    };

    static std::int64_t cellOf(double v);
    static std::uint64_t key(std::int64_t x, std::int64_t y);
    static Cells cellsOf(const QRectF& bounds);

    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
    std::vector<std::uint32_t> m_large;
    std::size_t m_size = 0;
};

} // namespace ink
