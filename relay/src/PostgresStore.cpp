/*
 * Keeps installs, comics, reports and seen signatures in PostgreSQL tables that the constructor
 * creates. Each public method leases one connection for its whole run, and those that read before
 * they write do so in one transaction. The rate-limited ones call overLimit() inside that
 * transaction, because its lock must last until the event being counted is committed.
 */
#include "PostgresStore.h"

#include "PictureFolder.h"

namespace inkvale::relay {

namespace {

using Value = PgConnection::Value;

Value text(std::string value)
{
    return Value { std::move(value), false };
}
Value number(std::int64_t value)
{
    return Value { std::to_string(value), false };
}

// Takes the transaction's lock on one key, held until it ends.
void lockKey(PgConnection& db, const std::string& key)
{
    // Two keys with the same 64-bit hash would merely wait for each other. PostgreSQL releases the
    // lock at commit or rollback, so nothing here unlocks it.
    db.run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", { text(key) });
}

// Over the limit when the events of the window already reach it: the query counts them and gives
// the time of the oldest. The key stays locked until the transaction ends, so that the event it
// then records is counted by the next one.
std::optional<OverLimit> overLimit(PgConnection& db, std::string_view what, std::string_view countSql,
    const std::string& key, std::int64_t now, RateLimit limit)
{
    // The prefix keeps the limits apart, so an install's posts and its reports use different
    // locks.
    lockKey(db, std::string(what) + " " + key);
    const auto counted = db.run(countSql, { text(key), number(now - limit.windowSeconds) });
    if (counted.integer(0, 0) < limit.count)
        return std::nullopt;
    // Seconds until the oldest counted event leaves the window: with a window of 3600, the oldest
    // at 7000 and now 10000, the wait is 600. The floor of 1 also covers a limit of 0 with no
    // events, where the oldest time is coalesced to 0.
    return OverLimit { std::max<std::int64_t>(1, counted.integer(0, 1) + limit.windowSeconds - now) };
}

// Run at every start, so each statement must be repeatable. createSchema() cuts this text at
// semicolons, so none may stand inside a literal or comment. The primary key of reports allows one
// report per install and comic, on which report() relies. EXTERNAL storage skips compression,
// which gains little on PNG data.
constexpr std::string_view schema = R"(
    CREATE TABLE IF NOT EXISTS installs(id text PRIMARY KEY, public_key text NOT NULL UNIQUE,
        registered bigint NOT NULL, banned boolean NOT NULL DEFAULT false);
    CREATE TABLE IF NOT EXISTS registrations(address text NOT NULL, at bigint NOT NULL);
    CREATE INDEX IF NOT EXISTS registrations_by_address ON registrations(address, at);
    CREATE TABLE IF NOT EXISTS comics(id bigserial PRIMARY KEY, install text NOT NULL REFERENCES installs(id),
        title text NOT NULL, posted bigint NOT NULL, picture bytea NOT NULL, hidden boolean NOT NULL DEFAULT false);
    ALTER TABLE comics ALTER COLUMN picture SET STORAGE EXTERNAL;
    CREATE INDEX IF NOT EXISTS comics_by_install ON comics(install, posted);
    CREATE INDEX IF NOT EXISTS comics_visible ON comics(id DESC) WHERE NOT hidden;
    CREATE TABLE IF NOT EXISTS reports(comic bigint NOT NULL REFERENCES comics(id), install text NOT NULL,
        at bigint NOT NULL, reviewed boolean NOT NULL DEFAULT false, PRIMARY KEY(comic, install));
    CREATE INDEX IF NOT EXISTS reports_by_install ON reports(install, at);
    CREATE TABLE IF NOT EXISTS seen_signatures(digest text PRIMARY KEY, at bigint NOT NULL);
    CREATE INDEX IF NOT EXISTS seen_signatures_by_age ON seen_signatures(at);
)";

} // namespace

PostgresStore::PostgresStore(const std::string& address, int connections)
    : m_pool(address, connections)
{
    createSchema();
}

void PostgresStore::createSchema()
{
    auto db = m_pool.lease();
    // Relay processes starting together would race to create the same tables.
    db->transaction([&] {
        lockKey(*db, "inkvale-relay schema");
        // PQexecParams takes one command per call, so the schema goes statement by statement. The
        // blank tail after the last semicolon is skipped, since run() treats an empty query as a
        // failure.
        for (std::string_view rest = schema; !rest.empty();) {
            const auto end = rest.find(';');
            const auto statement = rest.substr(0, end);
            if (statement.find_first_not_of(" \n") != std::string_view::npos)
                db->run(statement);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        // transaction() stores what the work returns, so the work must return some value.
        return 0;
    });
}

std::variant<std::string, OverLimit> PostgresStore::registerInstall(
    const std::string& publicKey, const std::string& address, std::int64_t now, RateLimit perAddress)
{
    auto db = m_pool.lease();
    return db->transaction([&]() -> std::variant<std::string, OverLimit> {
        // A known key gets its id back before the limit is looked at, so registering again uses
        // nothing up.
        const auto known = db->run("SELECT id FROM installs WHERE public_key = $1", { text(publicKey) });
        if (known.rows() == 1)
            return known.text(0, 0);
        if (auto over = overLimit(*db, "registration",
                "SELECT count(*), coalesce(min(at), 0) FROM registrations "
                "WHERE address = $1 AND at > $2",
                address, now, perAddress))
            return *over;
        const std::string id = PictureFolder::newToken();
        // Rows of this address that have left the window no longer count, so they are dropped
        // here.
        db->run("DELETE FROM registrations WHERE address = $1 AND at <= $2",
            { text(address), number(now - perAddress.windowSeconds) });
        db->run("INSERT INTO registrations(address, at) VALUES ($1, $2)", { text(address), number(now) });
        // Two processes may register one key at once; the second gets the first's id.
        const auto added = db->run("INSERT INTO installs(id, public_key, registered) VALUES ($1, $2, $3) "
                                   "ON CONFLICT (public_key) DO UPDATE SET public_key = EXCLUDED.public_key "
                                   "RETURNING id",
            { text(id), text(publicKey), number(now) });
        // The update that changes nothing is there for RETURNING: DO NOTHING would give no row for
        // an existing key, leaving no id to read.
        return added.text(0, 0);
    });
}

std::optional<Install> PostgresStore::install(const std::string& id)
{
    auto db = m_pool.lease();
    const auto row = db->run("SELECT id, public_key, banned FROM installs WHERE id = $1", { text(id) });
    if (row.rows() == 0)
        return std::nullopt;
    return Install { row.text(0, 0), row.text(0, 1), row.text(0, 2) == "t" };
}

// True only for a digest not on record: the primary key lets a single INSERT win when processes
// race, and affected() tells which one did. Digests older than keepSeconds are dropped first, so
// one that comes back after that counts as new.
bool PostgresStore::rememberSignature(const std::string& digest, std::int64_t now, std::int64_t keepSeconds)
{
    auto db = m_pool.lease();
    db->run("DELETE FROM seen_signatures WHERE at < $1", { number(now - keepSeconds) });
    return db->run("INSERT INTO seen_signatures(digest, at) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                 { text(digest), number(now) })
               .affected()
        == 1;
}

std::variant<std::int64_t, OverLimit> PostgresStore::addComic(const std::string& install,
    const std::string& title, const std::string& png, std::int64_t now, RateLimit perInstall)
{
    auto db = m_pool.lease();
    return db->transaction([&]() -> std::variant<std::int64_t, OverLimit> {
        // The comics table is its own record of posts: the lock holds until the new row commits,
        // so the next post counts it. Hidden comics count as well.
        if (auto over = overLimit(*db, "post",
                "SELECT count(*), coalesce(min(posted), 0) FROM comics "
                "WHERE install = $1 AND posted > $2",
                install, now, perInstall))
            return *over;
        return db
            ->run("INSERT INTO comics(install, title, posted, picture) VALUES ($1, $2, $3, $4) RETURNING id",
                { text(install), text(title), number(now), Value { png, true } })
            .integer(0, 0);
    });
}

std::vector<ComicEntry> PostgresStore::comics(std::optional<std::int64_t> before, int limit)
{
    auto db = m_pool.lease();
    // Ids serve as the cursor, newest first; without one, INT64_MAX lets the list start at the
    // newest comic.
    const auto rows = db->run("SELECT id, title, posted FROM comics WHERE NOT hidden AND id < $1 "
                              "ORDER BY id DESC LIMIT $2",
        { number(before.value_or(INT64_MAX)), number(limit) });
    std::vector<ComicEntry> result;
    for (int i = 0; i < rows.rows(); ++i)
        result.push_back({ rows.integer(i, 0), rows.text(i, 1), rows.integer(i, 2) });
    return result;
}

std::optional<std::string> PostgresStore::picture(std::int64_t comic)
{
    auto db = m_pool.lease();
    // Asked for in binary, as a text result would hold bytea's escaped form and not the PNG bytes.
    const auto row
        = db->run("SELECT picture FROM comics WHERE id = $1 AND NOT hidden", { number(comic) }, true);
    if (row.rows() == 0)
        return std::nullopt;
    return row.text(0, 0);
}

std::variant<ReportOutcome, OverLimit> PostgresStore::report(
    std::int64_t comic, const std::string& install, std::int64_t now, RateLimit perInstall, int hideAt)
{
    auto db = m_pool.lease();
    return db->transaction([&]() -> std::variant<ReportOutcome, OverLimit> {
        if (db->run("SELECT 1 FROM comics WHERE id = $1", { number(comic) }).rows() == 0)
            return ReportOutcome::NoSuchComic;
        // Checked before the duplicate, so an install at its limit gets OverLimit even for a comic
        // it has already reported.
        if (auto over = overLimit(*db, "report",
                "SELECT count(*), coalesce(min(at), 0) FROM reports "
                "WHERE install = $1 AND at > $2",
                install, now, perInstall))
            return *over;
        const auto added
            = db->run("INSERT INTO reports(comic, install, at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                { number(comic), text(install), number(now) });
        if (added.affected() == 0)
            return ReportOutcome::AlreadyReported;
        // The row just inserted is visible to this count: with hideAt 3 and two unreviewed reports
        // from others, this one makes three and hides the comic.
        db->run("UPDATE comics SET hidden = true WHERE id = $1 AND "
                "(SELECT count(*) FROM reports WHERE comic = $1 AND NOT reviewed) >= $2",
            { number(comic), number(hideAt) });
        return ReportOutcome::Counted;
    });
}

std::vector<ReportedComic> PostgresStore::reported()
{
    auto db = m_pool.lease();
    // The left join keeps hidden comics without reports, and count(r.comic) skips the null they
    // yield, so they show 0.
    const auto rows = db->run(R"(
        SELECT c.id, c.title, c.posted, count(r.comic) FILTER (WHERE NOT r.reviewed), c.hidden
        FROM comics c LEFT JOIN reports r ON r.comic = c.id
        GROUP BY c.id HAVING c.hidden OR count(r.comic) FILTER (WHERE NOT r.reviewed) > 0
        ORDER BY c.id DESC)");
    std::vector<ReportedComic> result;
    for (int i = 0; i < rows.rows(); ++i)
        result.push_back({ { rows.integer(i, 0), rows.text(i, 1), rows.integer(i, 2) },
            int(rows.integer(i, 3)), rows.text(i, 4) == "t" });
    return result;
}

bool PostgresStore::setHidden(std::int64_t comic, bool hidden)
{
    auto db = m_pool.lease();
    return db->transaction([&] {
        const auto changed = db->run(
            "UPDATE comics SET hidden = $2 WHERE id = $1", { number(comic), text(hidden ? "t" : "f") });
        if (changed.affected() == 0)
            return false;
        // Marking the reports reviewed restarts the count towards hideAt, or the next report could
        // hide the comic again. The rows stay, so an install that reported it before is not
        // counted a second time.
        if (!hidden)
            db->run("UPDATE reports SET reviewed = true WHERE comic = $1", { number(comic) });
        return true;
    });
}

bool PostgresStore::ban(const std::string& install)
{
    auto db = m_pool.lease();
    // False when there is no such install; banning twice still gives true, as the UPDATE matches
    // the row either way.
    return db->run("UPDATE installs SET banned = true WHERE id = $1", { text(install) }).affected() == 1;
}

} // namespace inkvale::relay
