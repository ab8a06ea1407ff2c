#pragma once

#include "PgConnection.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace inkvale::relay {

// A fixed number of connections to one database, lent one at a time to the request threads.
class PgPool {
public:
    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection* operator->() { return m_connection.get(); }
        PgConnection& operator*() { return *m_connection; }

    private:
        PgPool& m_pool;
        std::unique_ptr<PgConnection> m_connection;
    };

    PgPool(const std::string& address, int size);
    // Waits until a connection is free.
    Lease lease();

private:
    void giveBack(std::unique_ptr<PgConnection> connection);

    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::vector<std::unique_ptr<PgConnection>> m_free;
};

} // namespace inkvale::relay
