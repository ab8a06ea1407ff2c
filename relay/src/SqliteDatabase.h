#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace inkvale::relay {

// One SQLite connection and its prepared statements, with values always bound, never spliced
// into the SQL. Failures throw std::runtime_error with SQLite's message.
class SqliteDatabase {
public:
    class Statement {
    public:
        Statement(sqlite3* db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& bind(int index, std::int64_t value);
        Statement& bind(int index, std::string_view text);
        // One step: true while a row is there to read.
        bool step();
        std::int64_t integer(int column) const;
        std::string text(int column) const;

    private:
        sqlite3* m_db;
        sqlite3_stmt* m_statement = nullptr;
    };

    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void execute(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* m_db = nullptr;
};

} // namespace inkvale::relay
