#pragma once

#include <QPointF>
#include <cstdint>

namespace ink {

class Graphics;

// The dashed outline of a selection rectangle ("ants"), drawn in the selection layer's own
// coordinates from its origin, where the drag began, to the pointer's offset from it. Each edge is
// walked in unit steps, each step with a line style of its own, so the invisible steps make the
// gaps; they count for the layer's size like the visible ones. The layer shows it with the blend
// mode "invert".
class SelectionOutline {
public:
    static constexpr double lineWidth = 2;

    // The alpha of step k: 0 when k is divisible by 2, 3 or 4, else 1; so a step shows exactly
    // when k mod 6 is 1 or 5.
    static double dashAlpha(int k);
    // Sets the line style of the outline's next step.
    static void dashIt(Graphics& ants, int k);
    // Clears the outline and walks the top, left, bottom and right edges of the rectangle from
    // (0, 0) to corner. Every edge starts with step 0, which carries the pen invisibly to it.
    static void drawDashedRect(Graphics& ants, const QPointF& corner);
};

} // namespace ink
