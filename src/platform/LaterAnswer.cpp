/*
 * Queues the answer on a member object, whose destruction discards it if still pending.
 */
#include "platform/LaterAnswer.h"

namespace ink {

LaterAnswer::LaterAnswer(std::function<void()> answer)
{
    QMetaObject::invokeMethod(&m_receiver, std::move(answer), Qt::QueuedConnection);
}

} // namespace ink
