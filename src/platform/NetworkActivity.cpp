/*
 * Counts requests through tickets that share one state with the activity. A ticket counts up when
 * it is made from that state and down when it is released. The release that reaches zero calls
 * idle, which ends the event loop of a waiting caller.
 */
#include "platform/NetworkActivity.h"

#include <QEventLoop>
#include <QTimer>

namespace ink {

NetworkActivity::Ticket::Ticket(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
    ++m_state->inFlight;
}

NetworkActivity::Ticket& NetworkActivity::Ticket::operator=(Ticket&& other) noexcept
{
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
    }
    return *this;
}

NetworkActivity::Ticket::~Ticket()
{
    release();
}

void NetworkActivity::Ticket::release()
{
    // Moving the state out first leaves this ticket empty, so a second release or the destructor
    // does not count down again.
    const std::shared_ptr<State> state = std::move(m_state);
    if (state && --state->inFlight == 0 && state->idle)
        state->idle();
}

NetworkActivity::NetworkActivity()
    : m_state(std::make_shared<State>())
{
}

NetworkActivity::Ticket NetworkActivity::begin()
{
    return Ticket(m_state);
}

bool NetworkActivity::waitForIdle(QDeadlineTimer deadline)
{
    if (m_state->inFlight == 0)
        return true;
    if (deadline.hasExpired())
        return false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(std::chrono::milliseconds(deadline.remainingTime()));
    m_state->idle = [&loop] { loop.quit(); };
    loop.exec();
    // idle refers to the local loop, so it must not outlast this call.
    m_state->idle = nullptr;
    // Counted afresh, because the loop may have ended by the time limit instead.
    return m_state->inFlight == 0;
}

} // namespace ink
