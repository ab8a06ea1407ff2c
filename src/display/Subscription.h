#pragma once

#include <functional>

namespace ink {

// Keeps one registered handler for as long as it lives: dropping it, or reset(), removes the
// handler. It may outlive what it registered with; removing is then a no-op. Empty by default.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool active() const { return bool(m_remove); }
    void reset();

private:
    std::function<void()> m_remove;
};

} // namespace ink
