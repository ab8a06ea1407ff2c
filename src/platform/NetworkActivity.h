#pragma once

#include <QDeadlineTimer>
#include <functional>
#include <memory>

namespace ink {

// Counts the network requests in flight, so that a settle can wait for them. A request holds a
// Ticket from the moment it is sent until its completion has run or it was dropped.
class NetworkActivity {
    struct State {
        int inFlight = 0;
        std::function<void()> idle;
    };

public:
    class Ticket {
    public:
        Ticket() = default;
        explicit Ticket(std::shared_ptr<State> state);
        Ticket(Ticket&& other) noexcept = default;
        Ticket& operator=(Ticket&& other) noexcept;
        ~Ticket();
        void release();

    private:
        std::shared_ptr<State> m_state;
    };

    NetworkActivity();
    Ticket begin();
    int inFlight() const { return m_state->inFlight; }
    // Runs the event loop until no request is in flight or the deadline has passed; false if some
    // still is.
    bool waitForIdle(QDeadlineTimer deadline);

private:
    std::shared_ptr<State> m_state;
};

} // namespace ink
