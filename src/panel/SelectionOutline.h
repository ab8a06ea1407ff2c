#pragma once

#include <QPointF>
#include <QRectF>
#include <cstdint>

namespace ink {

class Graphics;

// The dashed outline of a selection rectangle ("ants"), drawn in the selection layer's own
// coordinates from its origin, where the drag began, to the pointer's offset from it. Each edge is
// walked in unit steps, each step with a line style of its own, so the invisible steps make the
// gaps; they count for the layer's size like the visible ones. The layer shows it with the blend
// mode "invert".
//
// An outline costs what can be seen of it: the steps that lie outside the shown area are drawn as
// one invisible line each side of it, along the same edge, so the outline keeps its bounds and the
// places a press hits it, and an edge shows at most maxShownSteps steps, however small the panel
// is on screen.
class SelectionOutline {
public:
    static constexpr double lineWidth = 2;
    static constexpr std::int64_t maxShownSteps = 8192;

    // The alpha of step k: 0 when k is divisible by 2, 3 or 4, else 1; so a step shows exactly
    // when k mod 6 is 1 or 5.
    static double dashAlpha(std::int64_t k);
    // Sets the line style of the outline's next step.
    static void dashIt(Graphics& ants, std::int64_t k);
    // Clears the outline and walks the top, left, bottom and right edges of the rectangle from
    // (0, 0) to corner. Every edge starts with step 0, which carries the pen invisibly to it. Steps
    // outside shown, in the same coordinates, show nothing.
    static void drawDashedRect(Graphics& ants, const QPointF& corner, const QRectF& shown);
};

} // namespace ink
