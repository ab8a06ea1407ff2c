#pragma once

namespace ink {

// Answers decided ahead for the next alert and the next permission request, in the order queued. A
// replay queues them; the native services take them when an alert or a request comes.
class AnswerQueue {
public:
    virtual ~AnswerQueue() = default;
    virtual void queueAlertAnswer(bool yes) = 0;
    virtual void queuePermissionAnswer(bool granted) = 0;
};

} // namespace ink
