#pragma once

#include "app/AnswerQueue.h"

#include <deque>
#include <optional>

namespace ink {

// The answer queues themselves, for native services that ask before they answer on their own.
class QueuedAnswers : public AnswerQueue {
public:
    void queueAlertAnswer(bool yes) override { m_alerts.push_back(yes); }
    void queuePermissionAnswer(bool granted) override { m_permissions.push_back(granted); }

    // The oldest queued answer, removed; none when nothing is queued.
    std::optional<bool> takeAlertAnswer() { return take(m_alerts); }
    std::optional<bool> takePermissionAnswer() { return take(m_permissions); }

private:
    static std::optional<bool> take(std::deque<bool>& queue);

    std::deque<bool> m_alerts;
    std::deque<bool> m_permissions;
};

} // namespace ink
