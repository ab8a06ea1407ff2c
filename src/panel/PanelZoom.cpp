#include "panel/PanelZoom.h"

#include "display/Node.h"

#include <algorithm>

namespace ink {

namespace {

// A pinch back to the focus scale arrives as a product of factors, which rounding leaves a hair
// above or below it; both count as reaching it.
constexpr double reachTolerance = 1e-9;

} // namespace

void PanelZoom::zoom(
    Node& panel, double factorX, double factorY, double smallestScale, const QPointF& focused)
{
    const double factor = factorX > factorY ? factorX : factorY;
    panel.setScaleX(panel.scaleX() * factor);
    panel.setScaleY(panel.scaleY() * factor);
    if (std::min(panel.scaleX(), panel.scaleY()) <= smallestScale + reachTolerance) {
        panel.setScale(smallestScale);
        panel.setPosition(focused.x(), focused.y());
    }
    if (std::max(panel.scaleX(), panel.scaleY()) > largestScale)
        panel.setScale(largestScale);
}

} // namespace ink
