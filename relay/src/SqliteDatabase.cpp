/*
 * Wraps SQLite's C calls so that failures become exceptions and destructors release the handles. A
 * Statement is prepared on a connection, bound with indexes from 1, stepped, and read by columns
 * from 0; it must be gone before its connection closes. Connections are opened without SQLite's
 * own mutex, so threads that share one must take turns under a lock of the caller's.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

namespace inkvale::relay {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

SqliteDatabase::Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    // The length is passed because a string_view need not end in a zero. Only the first statement
    // in the text is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail(db, "preparing a statement");
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail(m_db, "binding a number");
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before step.
    if (sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db, "binding a text");
    return *this;
}

bool SqliteDatabase::Statement::step()
{
    // An INSERT, UPDATE or DELETE does its work in this call and gives false.
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        fail(m_db, "running a statement");
    return false;
}

std::int64_t SqliteDatabase::Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteDatabase::Statement::text(int column) const
{
    // The text is fetched before its length, since fetching may convert the value. A NULL column
    // gives an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
}

SqliteDatabase::SqliteDatabase(const std::string& path)
{
    if (sqlite3_open_v2(
            path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and must be closed after
        // that is copied.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("opening " + path + ": " + message);
    }
    // Waits up to five seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_db);
}

void SqliteDatabase::execute(std::string_view sql)
{
    char* message = nullptr;
    // Runs all the statements in the text, which must end in a zero, hence the copy.
    if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("running SQL: " + text);
    }
}

std::int64_t SqliteDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

// Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so it must be read
// before the next one.
int SqliteDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

} // namespace inkvale::relay
