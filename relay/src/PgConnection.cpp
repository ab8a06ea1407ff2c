/*
 * Runs SQL over one libpq connection and wraps each answer in a Result that frees it with its last
 * copy. run() carries every statement but the ROLLBACK and turns a failed status into an
 * exception, which is what makes transaction() roll back. healthy() belongs between uses, not
 * inside a transaction, because a reset opens a new session.
 */
#include "PgConnection.h"

#include <charconv>
#include <libpq-fe.h>
#include <stdexcept>

namespace inkvale::relay {

PgConnection::Result::Result(pg_result* result)
    : m_result(result, PQclear)
{
}

int PgConnection::Result::rows() const
{
    return PQntuples(m_result.get());
}

bool PgConnection::Result::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column);
}

std::string PgConnection::Result::text(int row, int column) const
{
    return std::string(
        PQgetvalue(m_result.get(), row, column), std::size_t(PQgetlength(m_result.get(), row, column)));
}

// Parses the text form, so it needs a result that was not asked for in binary. NULL, or text
// without a leading number, gives 0.
std::int64_t PgConnection::Result::integer(int row, int column) const
{
    const std::string value = text(row, column);
    std::int64_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

int PgConnection::Result::affected() const
{
    // Commands that do not count rows, such as BEGIN, give an empty string, which is taken as 0.
    const char* count = PQcmdTuples(m_result.get());
    return count && *count ? std::stoi(count) : 0;
}

PgConnection::PgConnection(const std::string& address)
    : m_connection(PQconnectdb(address.c_str()))
{
    if (PQstatus(m_connection) != CONNECTION_OK) {
        // The message lives in the connection, so it is copied before PQfinish. The destructor
        // does not run when the constructor throws, so the connection is released here.
        const std::string message = PQerrorMessage(m_connection);
        PQfinish(m_connection);
        throw std::runtime_error("connecting to PostgreSQL: " + message);
    }
}

PgConnection::~PgConnection()
{
    PQfinish(m_connection);
}

PgConnection::Result PgConnection::run(
    std::string_view sql, const std::vector<Value>& parameters, bool binaryResult)
{
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const auto& parameter : parameters) {
        // These pointers borrow from parameters, which outlives the call. The lengths matter only
        // for binary values, as libpq reads text up to its NUL.
        values.push_back(parameter.bytes.data());
        lengths.push_back(int(parameter.bytes.size()));
        formats.push_back(parameter.binary ? 1 : 0);
    }
    pg_result* raw = PQexecParams(m_connection, std::string(sql).c_str(), int(parameters.size()), nullptr,
        values.data(), lengths.data(), formats.data(), binaryResult ? 1 : 0);
    const auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The primary message only: the detail of a constraint may quote the values, a key among them,
        // and the message goes to the log.
        const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const std::string message = primary ? primary : "the connection failed";
        PQclear(raw);
        throw std::runtime_error("PostgreSQL: " + message);
    }
    return Result(raw);
}

void PgConnection::rollback()
{
    // Ignores the result instead of throwing, so that transaction() rethrows the error that ended
    // the work.
    PQclear(PQexec(m_connection, "ROLLBACK"));
}

bool PgConnection::healthy()
{
    if (PQstatus(m_connection) != CONNECTION_OK)
        PQreset(m_connection);
    return PQstatus(m_connection) == CONNECTION_OK;
}

} // namespace inkvale::relay
