/*
 * Runs a removal at most once, in one of two forms: a stored callable, or a plain function given a
 * weakly held list and an entry; destructor and move assignment both go through reset().
 */
#include "display/Subscription.h"

#include <utility>

namespace ink {

Subscription::Subscription(std::function<void()> remove)
    : m_remove(std::move(remove))
{
}

Subscription::Subscription(std::weak_ptr<void> list, const void* entry, RemoveEntry remove)
    : m_list(std::move(list))
    , m_entry(entry)
    , m_removeEntry(remove)
{
}

Subscription::~Subscription()
{
    reset();
}

// A moved-from std::function is left unspecified, so exchange empties the source explicitly and
// its destructor removes nothing.
Subscription::Subscription(Subscription&& other) noexcept
    : m_remove(std::exchange(other.m_remove, {}))
    , m_list(std::exchange(other.m_list, {}))
    , m_entry(std::exchange(other.m_entry, nullptr))
    , m_removeEntry(std::exchange(other.m_removeEntry, nullptr))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Overwriting the members first would leave the old handler registered.
        reset();
        m_remove = std::exchange(other.m_remove, {});
        m_list = std::exchange(other.m_list, {});
        m_entry = std::exchange(other.m_entry, nullptr);
        m_removeEntry = std::exchange(other.m_removeEntry, nullptr);
    }
    return *this;
}

void Subscription::reset()
{
    // Emptied before the call, so a reset() reentered from remove() finds nothing to repeat.
    if (const auto remove = std::exchange(m_remove, {}))
        remove();
    if (const RemoveEntry remove = std::exchange(m_removeEntry, nullptr)) {
        // The lock keeps the list alive through the removal; an expired one gives null.
        const std::shared_ptr<void> list = std::exchange(m_list, {}).lock();
        if (list)
            remove(list.get(), m_entry);
    }
}

} // namespace ink
