#include "FeedCache.h"

#include <sodium.h>

namespace inkvale::relay {

namespace {

// A quoted strong validator from the body's hash, as If-None-Match sends it back.
std::string etagOf(const std::string& body)
{
    unsigned char digest[crypto_generichash_BYTES_MIN];
    crypto_generichash(
        digest, sizeof digest, reinterpret_cast<const unsigned char*>(body.data()), body.size(), nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string("\"") + hex + "\"";
}

// More pages than any reader asks for are never kept.
constexpr std::size_t maxEntries = 4096;

} // namespace

FeedCache::FeedCache(Clock::duration lifetime)
    : m_lifetime(lifetime)
{
}

std::optional<FeedCache::Page> FeedCache::fresh(const std::string& key, std::uint64_t& generation)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && Clock::now() - found->second.made < m_lifetime)
        return found->second.page;
    generation = m_generation;
    return std::nullopt;
}

FeedCache::Page FeedCache::get(const std::string& key, const std::function<std::string()>& render)
{
    std::uint64_t generation = 0;
    if (auto page = fresh(key, generation))
        return *page;
    // One reader renders while the others of the moment wait for its page.
    std::lock_guard rendering(m_renderMutex);
    if (auto page = fresh(key, generation))
        return *page;
    const auto made = Clock::now();
    Page page { render(), {} };
    page.etag = etagOf(page.body);
    std::lock_guard lock(m_mutex);
    // A page rendered before a clear may already be out of date, so it is not kept.
    if (generation == m_generation) {
        if (m_entries.size() >= maxEntries)
            m_entries.clear();
        m_entries.insert_or_assign(key, Entry { page, made });
    }
    return page;
}

void FeedCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    ++m_generation;
}

} // namespace inkvale::relay
