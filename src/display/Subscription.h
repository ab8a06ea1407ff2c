#pragma once

#include <functional>
#include <memory>

namespace ink {

// Keeps one registered handler for as long as it lives: dropping it, or reset(), removes the
// handler. It may outlive what it registered with; removing is then a no-op. Empty by default.
class [[nodiscard]] Subscription {
public:
    // Removes the entry from its list, given both.
    using RemoveEntry = void (*)(void* list, const void* entry);

    Subscription() = default;
    explicit Subscription(std::function<void()> remove);
    // For a list that lives as long as its weak pointer: removing calls remove while the list is there.
    // Holds no handler of its own, so that registering costs no allocation for it.
    Subscription(std::weak_ptr<void> list, const void* entry, RemoveEntry remove);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool active() const { return bool(m_remove) || m_removeEntry; }
    void reset();

private:
    std::function<void()> m_remove;
    std::weak_ptr<void> m_list;
    const void* m_entry = nullptr;
    RemoveEntry m_removeEntry = nullptr;
};

} // namespace ink
