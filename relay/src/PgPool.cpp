/*
 * Opens all its connections up front and lends them through leases: lease() waits on m_freed for
 * one, and the lease's destructor hands it back and wakes a waiter, so the pool must outlive its
 * leases.
 */
#include "PgPool.h"

namespace inkvale::relay {

PgPool::Lease::Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
    : m_pool(pool)
    , m_connection(std::move(connection))
{
}

PgPool::Lease::~Lease()
{
    m_pool.giveBack(std::move(m_connection));
}

PgPool::PgPool(const std::string& address, int size)
{
    for (int i = 0; i < size; ++i)
        m_free.push_back(std::make_unique<PgConnection>(address));
}

PgPool::Lease PgPool::lease()
{
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [this] { return !m_free.empty(); });
    auto connection = std::move(m_free.back());
    m_free.pop_back();
    // Unlocked first, so that a slow reconnect holds up only this caller.
    lock.unlock();
    // A server restart drops every connection; each is made again as it is next lent.
    connection->healthy();
    return Lease(*this, std::move(connection));
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection)
{
    {
        std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(connection));
    }
    m_freed.notify_one();
}

} // namespace inkvale::relay
