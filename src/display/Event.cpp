/*
 * Maps the stage position into currentTarget's coordinates, or returns it unchanged without one.
 */
#include "display/Event.h"

#include "display/Node.h"

namespace ink {

QPointF Event::localPos() const
{
    return currentTarget ? currentTarget->globalToLocal(stagePos) : stagePos;
}

} // namespace ink
