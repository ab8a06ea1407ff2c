#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace inkvale::relay {

// One libpq connection. Values always travel as parameters, never spliced into the SQL; failures
// throw std::runtime_error with the server's message.
class PgConnection {
public:
    class Result {
    public:
        explicit Result(pg_result* result);
        int rows() const;
        bool isNull(int row, int column) const;
        std::string text(int row, int column) const;
        std::int64_t integer(int row, int column) const;
        int affected() const;

    private:
        std::shared_ptr<pg_result> m_result;
    };

    // A parameter: text, or bytes sent in binary (bytea).
    struct Value {
        std::string bytes;
        bool binary = false;
    };

    explicit PgConnection(const std::string& address);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    Result run(std::string_view sql, const std::vector<Value>& parameters = {}, bool binaryResult = false);
    // Runs work inside a transaction, committing when it returns and rolling back when it throws.
    template <class Work> auto transaction(Work&& work)
    {
        run("BEGIN");
        try {
            auto outcome = work();
            run("COMMIT");
            return outcome;
        } catch (...) {
            rollback();
            throw;
        }
    }
    // Reconnects a connection the server has dropped; true when it is usable.
    bool healthy();

private:
    void rollback();

    pg_conn* m_connection = nullptr;
};

} // namespace inkvale::relay
