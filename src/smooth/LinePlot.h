#pragma once

#include "display/Graphics.h"

#include <QList>
#include <QPointF>
#include <cstdint>
#include <optional>
#include <vector>

namespace ink {

// A polyline plotted on a layer in paths of a fixed number of lines, each path starting where the
// last one ended, kept up to date as the points change at their end: a plot draws again only the
// paths from the one that holds the first changed point, and leaves the layer with exactly what a
// plot of all the points on the cleared layer would have given it.
class LinePlot {
public:
    struct Style {
        double thickness = 0;
        std::uint32_t colour = 0;
        double alpha = 1;
        bool operator==(const Style&) const = default;
    };

    explicit LinePlot(qsizetype linesPerPath)
        : m_linesPerPath(linesPerPath)
    {
    }

    // Clears the layer, moves to the first point and draws a line to every point, the first one
    // included, in the style; at full opacity every linesPerPath lines a move to the last point
    // ends the path. An empty list leaves the layer as it is.
    void plot(Graphics& layer, const QList<QPointF>& points, const Style& style);
    // The same for points that equal the ones plotted last before index `firstChanged`.
    void update(Graphics& layer, const QList<QPointF>& points, qsizetype firstChanged, const Style& style);
    // Where the path that holds the point begins, once plotted.
    std::optional<Graphics::Checkpoint> pathStartOf(qsizetype point) const;

private:
    void drawFrom(Graphics& layer, const QList<QPointF>& points, qsizetype from, bool inPaths);

    qsizetype m_linesPerPath;
    std::optional<Style> m_style;
    std::vector<Graphics::Checkpoint> m_pathStarts; // before the first line of each path
};

} // namespace ink
