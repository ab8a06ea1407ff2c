#pragma once

#include "display/Subscription.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ink {

// Handlers run in the order they were added, from a list that may change while it is walked: one
// added during the walk runs in it (it is appended), one removed before its turn does not. A
// handler removed while it runs finishes its call; the list lets go of it after the walk.
template <class Handler> class HandlerList {
public:
    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    Subscription add(Handler handler)
    {
        if (!m_core)
            m_core = std::make_shared<Core>();
        m_core->entries.push_back(std::make_shared<Entry>(Entry { std::move(handler), true }));
        return Subscription(std::weak_ptr<Core>(m_core), m_core->entries.back().get(),
            [](void* core, const void* entry) { static_cast<Core*>(core)->remove(entry); });
    }

    // Calls every live handler with the arguments.
    template <class... Args> void run(Args&... args)
    {
        each([&args...](const Handler& handler) { handler(args...); });
    }

    // Gives every live handler to call, in order, under the same rules as run.
    template <class Call> void each(const Call& call)
    {
        if (!m_core)
            return;
        const std::shared_ptr<Core> core = m_core; // a handler may destroy the list's owner
        ++core->walks;
        for (std::size_t i = 0; i < core->entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = core->entries[i];
            if (entry->live)
                call(entry->handler);
        }
        if (--core->walks == 0)
            core->dropRemoved();
    }

    std::size_t size() const
    {
        return m_core ? std::size_t(std::count_if(m_core->entries.begin(), m_core->entries.end(),
                   [](const auto& entry) { return entry->live; }))
                      : 0;
    }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    struct Core {
        std::vector<std::shared_ptr<Entry>> entries;
        int walks = 0;

        void remove(const void* entry)
        {
            for (const auto& s : entries) {
                if (s.get() == entry)
                    s->live = false;
            }
            if (walks == 0)
                dropRemoved();
        }
        void dropRemoved()
        {
            std::erase_if(entries, [](const auto& s) { return !s->live; });
        }
    };

    std::shared_ptr<Core> m_core;
};

} // namespace ink
