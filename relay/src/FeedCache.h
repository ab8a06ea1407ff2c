#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace inkvale::relay {

// The rendered feed pages of the last moment, so that a burst of readers costs one query a page.
// A post or a moderation step in this process clears it; what other processes change shows after
// at most the lifetime.
class FeedCache {
public:
    struct Page {
        std::string body;
        std::string etag;
    };
    using Clock = std::chrono::steady_clock;

    explicit FeedCache(Clock::duration lifetime);

    // The page under key, made by render when it is not held or too old.
    Page get(const std::string& key, const std::function<std::string()>& render);
    void clear();

private:
    std::optional<Page> fresh(const std::string& key, std::uint64_t& generation);

    struct Entry {
        Page page;
        Clock::time_point made;
    };

    Clock::duration m_lifetime;
    std::mutex m_renderMutex;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::uint64_t m_generation = 0;
};

} // namespace inkvale::relay
