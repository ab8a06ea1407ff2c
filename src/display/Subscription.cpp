/*
 * Runs a removal function at most once: destruction and move assignment go through reset, and a
 * move empties its source.
 */
#include "display/Subscription.h"

#include <utility>

namespace ink {

Subscription::Subscription(std::function<void()> remove)
    : m_remove(std::move(remove))
{
}

Subscription::~Subscription()
{
    reset();
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_remove(std::exchange(other.m_remove, {}))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        reset();
        m_remove = std::exchange(other.m_remove, {});
    }
    return *this;
}

void Subscription::reset()
{
    // The member is emptied before the call, so a nested reset finds nothing.
    if (const auto remove = std::exchange(m_remove, {}))
        remove();
}

} // namespace ink
