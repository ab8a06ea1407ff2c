/*
 * Both queues hold plain booleans, so one helper serves them, oldest first.
 */
#include "app/QueuedAnswers.h"

namespace ink {

std::optional<bool> QueuedAnswers::take(std::deque<bool>& queue)
{
    if (queue.empty())
        return std::nullopt;
    const bool answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace ink
