/*
 * Draws an unseen rectangle, filled at alpha 0, three stages wide and three high.
 */
#include "editor/PressCatcher.h"

#include "display/Stage.h"

namespace ink {

PressCatcher::PressCatcher(QPointF origin)
{
    setName(QStringLiteral("presses"));
    // Stage coordinates become the parent's by subtracting the origin: with origin.x() at 320,
    // left is -designWidth - 320.
    const double left = -Stage::designWidth - origin.x();
    const double top = -Stage::designHeight - origin.y();
    const double right = left + 3 * Stage::designWidth;
    const double bottom = top + 3 * Stage::designHeight;
    moveTo(left, top);
    beginFill(0xFFFFFF, 0);
    lineTo(right, top);
    lineTo(right, bottom);
    lineTo(left, bottom);
    endFill();
}

} // namespace ink
