#pragma once

#include <QPointF>

namespace ink {

class Node;

// The zoom rule of a focused panel. Scaling is about the panel's own origin, not about the fingers;
// the scale stays between the panel's smallest scale, its focus scale, and the largest.
class PanelZoom {
public:
    static constexpr double largestScale = 5;

    // Multiplies both scales by the larger factor. At or below the smallest scale the panel is put
    // back at it, at its focused position; above the largest it stops there where it is.
    static void zoom(
        Node& panel, double factorX, double factorY, double smallestScale, const QPointF& focused);
};

} // namespace ink
