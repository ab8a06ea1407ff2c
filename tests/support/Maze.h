/*
 * Carves the maze by a depth-first walk over a grid of cells, keeping the path in a vector instead
 * of recursing. Each step opens one unvisited neighbour, and a dead end backs up until a cell
 * still has one.
 */
#pragma once

#include "display/Raster.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <random>
#include <vector>

namespace ink {

// A perfect maze: white corridors of pitch - 1 pixels between 1-pixel walls of the wall colour,
// every corridor joined to every other. The same seed gives the same maze.
inline RasterPtr maze(
    int width, int height, int pitch, QRgb wall, Transparency transparency, std::uint32_t seed)
{
    // Each cell takes pitch pixels and the closing wall one more: width 21 at pitch 5 gives 4
    // columns, the last at x 16 to 19. Both counts must be at least 1, since cell (0, 0) is opened
    // unconditionally.
    const int columns = (width - 1) / pitch;
    const int rows = (height - 1) / pitch;
    RasterPtr raster = Raster::create(width, height, transparency, wall);
    auto cell = [&](QPoint c) { return QRect(1 + c.x() * pitch, 1 + c.y() * pitch, pitch - 1, pitch - 1); };
    std::vector<bool> visited(std::size_t(columns * rows));
    std::vector<QPoint> path = { QPoint(0, 0) };
    visited[0] = true;
    raster->fill(cell({ 0, 0 }), 0xFFFFFFFF);
    std::mt19937 random(seed);
    while (!path.empty()) {
        std::vector<QPoint> open;
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint next = path.back() + step;
            if (QRect(0, 0, columns, rows).contains(next)
                && !visited[std::size_t(next.y() * columns + next.x())])
                open.push_back(next);
        }
        if (open.empty()) {
            path.pop_back();
            continue;
        }
        const QPoint next = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        visited[std::size_t(next.y() * columns + next.x())] = true;
        // The united rectangle also covers the wall between the cells: x 1 to 4 and 6 to 9 become
        // 1 to 9, which opens pixel 5.
        raster->fill(cell(path.back()).united(cell(next)), 0xFFFFFFFF);
        path.push_back(next);
    }
    return raster;
}

} // namespace ink
