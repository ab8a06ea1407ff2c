/*
 * Keeps installs, comics, reports and seen signatures in one SQLite file, with the pictures in a
 * folder beside it, found by a token in the comic's row. Writes go through m_db under m_mutex; the
 * feed and picture lookups use a second connection under m_readMutex, so they need not wait for a
 * writer. Rate limits have no counters: overLimit counts the stored rows inside a sliding window.
 * A picture is written before its row, so a crash can leave a picture without a row, which the
 * next serving start sweeps away.
 */
#include "SqliteStore.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace inkvale::relay {

namespace fs = std::filesystem;

namespace {

// Gives the descriptor that holds the lock. The lock ends when the descriptor is closed, even by a
// crash, so a relay.lock file left behind blocks nobody.
int lockDataFolder(const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path lock = folder / "relay.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot open " + lock.string());
    // LOCK_NB makes a second relay fail at once instead of waiting for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw std::runtime_error("another relay uses " + folder.string() + " (use --database for several)");
    }
    return fd;
}

// The query's first three columns must be id, title and posted, in this order.
ComicEntry readComic(const SqliteDatabase::Statement& row)
{
    return ComicEntry { row.integer(0), row.text(1), row.integer(2) };
}

} // namespace

// Other roles take no lock and keep -1, so a moderation command can work on the folder while a
// relay serves it.
SqliteStore::SqliteStore(const fs::path& dataFolder, Role role)
    : m_lockFd(role == Role::Serve ? lockDataFolder(dataFolder) : -1)
    , m_db((dataFolder / "relay.sqlite").string())
    , m_pictures(dataFolder / "pictures")
{
    createSchema();
    // Opened after createSchema, so that the reader finds the tables in place.
    m_readDb = std::make_unique<SqliteDatabase>((dataFolder / "relay.sqlite").string());
    // Only the serving process writes pictures, so only it may take away those a crash left.
    if (role == Role::Serve)
        sweepPictures();
}

SqliteStore::~SqliteStore()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void SqliteStore::createSchema()
{
    // WAL lets the reading connection go on during a write. SQLite keeps the foreign key and
    // synchronous settings per connection, so they must be set at each opening.
    m_db.execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    // Safe to repeat at each start, as existing tables are left alone. AUTOINCREMENT never gives
    // an id twice, so newer comics have higher ids, which the feed's paging relies on. The key of
    // reports allows one report per install and comic.
    m_db.execute(R"(
        CREATE TABLE IF NOT EXISTS installs(id TEXT PRIMARY KEY, public_key TEXT NOT NULL UNIQUE,
            registered INTEGER NOT NULL, banned INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE IF NOT EXISTS registrations(address TEXT NOT NULL, at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS registrations_by_address ON registrations(address, at);
        CREATE TABLE IF NOT EXISTS comics(id INTEGER PRIMARY KEY AUTOINCREMENT,
            install TEXT NOT NULL REFERENCES installs(id), title TEXT NOT NULL, posted INTEGER NOT NULL,
            picture TEXT NOT NULL, hidden INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS comics_by_install ON comics(install, posted);
        CREATE TABLE IF NOT EXISTS reports(comic INTEGER NOT NULL REFERENCES comics(id),
            install TEXT NOT NULL, at INTEGER NOT NULL, reviewed INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY(comic, install));
        CREATE INDEX IF NOT EXISTS reports_by_install ON reports(install, at);
        CREATE TABLE IF NOT EXISTS seen_signatures(digest TEXT PRIMARY KEY, at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS seen_signatures_by_age ON seen_signatures(at);
    )");
}

void SqliteStore::sweepPictures()
{
    std::set<std::string> keep;
    // Hidden comics are included, since unhide may bring them back and they need their pictures.
    auto rows = m_db.prepare("SELECT picture FROM comics");
    while (rows.step())
        keep.insert(rows.text(0));
    m_pictures.sweep(keep);
}

// The query must give the count and the oldest time, for key ?1 and times after ?2; the caller
// holds m_mutex. With 10 allowed in 3600 seconds, now 10000 and the oldest of 10 events at 7000,
// the wait is 7000 + 3600 - 10000 = 600 seconds. A limit of 0 with no rows reads the missing
// minimum as 0, and the max lifts the negative wait to 1.
std::optional<OverLimit> SqliteStore::overLimit(
    std::string_view countSql, const std::string& key, std::int64_t now, RateLimit limit)
{
    auto count = m_db.prepare(countSql);
    count.bind(1, key).bind(2, now - limit.windowSeconds);
    // An aggregate without GROUP BY gives one row even when nothing matches, so the result needs
    // no test.
    count.step();
    if (count.integer(0) < limit.count)
        return std::nullopt;
    // The oldest counted event leaves the window first.
    return OverLimit { std::max<std::int64_t>(1, count.integer(1) + limit.windowSeconds - now) };
}

std::variant<std::string, OverLimit> SqliteStore::registerInstall(
    const std::string& publicKey, const std::string& address, std::int64_t now, RateLimit perAddress)
{
    std::lock_guard lock(m_mutex);
    // A known key gets its old id back before any limit is looked at, so registering again costs
    // nothing and does not shed a ban.
    auto known = m_db.prepare("SELECT id FROM installs WHERE public_key = ?1");
    if (known.bind(1, publicKey).step())
        return known.text(0);
    if (auto over = overLimit("SELECT count(*), min(at) FROM registrations WHERE address = ?1 AND at > ?2",
            address, now, perAddress))
        return *over;
    const std::string id = PictureFolder::newToken();
    // The registration that counts against the address and the install itself are committed
    // together or not at all.
    m_db.execute("BEGIN IMMEDIATE");
    try {
        // Clears old rows of all addresses. The bound matches overLimit, which counts only times
        // after it, so no row that still counts is lost.
        m_db.prepare("DELETE FROM registrations WHERE at <= ?1")
            .bind(1, now - perAddress.windowSeconds)
            .step();
        m_db.prepare("INSERT INTO registrations(address, at) VALUES (?1, ?2)")
            .bind(1, address)
            .bind(2, now)
            .step();
        m_db.prepare("INSERT INTO installs(id, public_key, registered) VALUES (?1, ?2, ?3)")
            .bind(1, id)
            .bind(2, publicKey)
            .bind(3, now)
            .step();
        m_db.execute("COMMIT");
    } catch (...) {
        // The connection is shared, and a transaction left open would make the next BEGIN fail.
        m_db.execute("ROLLBACK");
        throw;
    }
    return id;
}

std::optional<Install> SqliteStore::install(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    auto row = m_db.prepare("SELECT id, public_key, banned FROM installs WHERE id = ?1");
    if (!row.bind(1, id).step())
        return std::nullopt;
    return Install { row.text(0), row.text(1), row.integer(2) != 0 };
}

bool SqliteStore::rememberSignature(const std::string& digest, std::int64_t now, std::int64_t keepSeconds)
{
    std::lock_guard lock(m_mutex);
    // Old digests go first, which keeps the table small; with 660 seconds to keep and now 10000,
    // those before 9340 are dropped.
    m_db.prepare("DELETE FROM seen_signatures WHERE at < ?1").bind(1, now - keepSeconds).step();
    m_db.prepare("INSERT OR IGNORE INTO seen_signatures(digest, at) VALUES (?1, ?2)")
        .bind(1, digest)
        .bind(2, now)
        .step();
    // The digest is the primary key, so a repeated one is ignored and changes no row: false means
    // it was seen before.
    return m_db.changes() == 1;
}

std::variant<std::int64_t, OverLimit> SqliteStore::addComic(const std::string& install,
    const std::string& title, const std::string& png, std::int64_t now, RateLimit perInstall)
{
    constexpr std::string_view countSql
        = "SELECT count(*), min(posted) FROM comics WHERE install = ?1 AND posted > ?2";
    {
        // This early check spares writing a picture that would be refused anyway.
        std::lock_guard lock(m_mutex);
        if (auto over = overLimit(countSql, install, now, perInstall))
            return *over;
    }
    // The picture is written and flushed outside the lock, so that others need not wait for the disk;
    // the limit is checked again where the comic goes in.
    const std::string token = PictureFolder::newToken();
    m_pictures.write(token, png);
    try {
        std::lock_guard lock(m_mutex);
        // Another post of this install may have gone in meanwhile: with 10 allowed, two posts can
        // both see 9 above, but the second to get here sees 10 and takes its picture back.
        if (auto over = overLimit(countSql, install, now, perInstall)) {
            m_pictures.remove(token);
            return *over;
        }
        m_db.prepare("INSERT INTO comics(install, title, posted, picture) VALUES (?1, ?2, ?3, ?4)")
            .bind(1, install)
            .bind(2, title)
            .bind(3, now)
            .bind(4, token)
            .step();
        // Read while the lock is held, since another insert on this connection would change it.
        return m_db.lastInsertId();
    } catch (...) {
        m_pictures.remove(token);
        throw;
    }
}

std::vector<ComicEntry> SqliteStore::comics(std::optional<std::int64_t> before, int limit)
{
    std::lock_guard lock(m_readMutex);
    // Pages go by id and not by offset, so new comics do not shift them: after a page ending at
    // 41, before = 41 goes on with 40 or lower. Without before, the page starts at the newest.
    auto rows = m_readDb->prepare(
        "SELECT id, title, posted FROM comics WHERE hidden = 0 AND id < ?1 ORDER BY id DESC LIMIT ?2");
    rows.bind(1, before.value_or(INT64_MAX)).bind(2, std::int64_t(limit));
    std::vector<ComicEntry> result;
    while (rows.step())
        result.push_back(readComic(rows));
    return result;
}

std::optional<std::string> SqliteStore::picture(std::int64_t comic)
{
    // Only the token is fetched under the lock; the file is read after it is released. A hidden
    // comic gives nothing, just like an unknown id.
    std::string token;
    {
        std::lock_guard lock(m_readMutex);
        auto row = m_readDb->prepare("SELECT picture FROM comics WHERE id = ?1 AND hidden = 0");
        if (!row.bind(1, comic).step())
            return std::nullopt;
        token = row.text(0);
    }
    return m_pictures.read(token);
}

std::variant<ReportOutcome, OverLimit> SqliteStore::report(
    std::int64_t comic, const std::string& install, std::int64_t now, RateLimit perInstall, int hideAt)
{
    std::lock_guard lock(m_mutex);
    if (!m_db.prepare("SELECT 1 FROM comics WHERE id = ?1").bind(1, comic).step())
        return ReportOutcome::NoSuchComic;
    if (auto over = overLimit(
            "SELECT count(*), min(at) FROM reports WHERE install = ?1 AND at > ?2", install, now, perInstall))
        return *over;
    // A second report by the same install is ignored, so one install counts once towards hiding.
    m_db.prepare("INSERT OR IGNORE INTO reports(comic, install, at) VALUES (?1, ?2, ?3)")
        .bind(1, comic)
        .bind(2, install)
        .bind(3, now)
        .step();
    if (m_db.changes() == 0)
        return ReportOutcome::AlreadyReported;
    // Only reports not yet reviewed count. With hideAt 3, a comic unhidden after three reports
    // needs three more, from other installs, to be hidden again.
    m_db.prepare("UPDATE comics SET hidden = 1 WHERE id = ?1 AND "
                 "(SELECT count(*) FROM reports WHERE comic = ?1 AND reviewed = 0) >= ?2")
        .bind(1, comic)
        .bind(2, std::int64_t(hideAt))
        .step();
    return ReportOutcome::Counted;
}

std::vector<ReportedComic> SqliteStore::reported()
{
    std::lock_guard lock(m_mutex);
    // The LEFT JOIN keeps comics hidden without any report; for them sum gives NULL, which
    // coalesce turns into 0. Five reports of which three are reviewed show as 2.
    auto rows = m_db.prepare(R"(
        SELECT c.id, c.title, c.posted, count(r.comic) - coalesce(sum(r.reviewed), 0), c.hidden
        FROM comics c LEFT JOIN reports r ON r.comic = c.id
        GROUP BY c.id HAVING c.hidden = 1 OR count(r.comic) - coalesce(sum(r.reviewed), 0) > 0
        ORDER BY c.id DESC)");
    std::vector<ReportedComic> result;
    while (rows.step())
        result.push_back({ readComic(rows), int(rows.integer(3)), rows.integer(4) != 0 });
    return result;
}

bool SqliteStore::setHidden(std::int64_t comic, bool hidden)
{
    std::lock_guard lock(m_mutex);
    m_db.prepare("UPDATE comics SET hidden = ?2 WHERE id = ?1")
        .bind(1, comic)
        .bind(2, std::int64_t(hidden))
        .step();
    // SQLite counts matched rows even when the value stays the same, so 0 means there is no such
    // comic, and hiding twice still gives true.
    if (m_db.changes() == 0)
        return false;
    // Unhiding settles the reports so far; otherwise the next one could hide the comic again at
    // once.
    if (!hidden)
        m_db.prepare("UPDATE reports SET reviewed = 1 WHERE comic = ?1").bind(1, comic).step();
    return true;
}

// True also for an install already banned, false for an unknown id. Its comics stay as they are.
bool SqliteStore::ban(const std::string& install)
{
    std::lock_guard lock(m_mutex);
    m_db.prepare("UPDATE installs SET banned = 1 WHERE id = ?1").bind(1, install).step();
    return m_db.changes() == 1;
}

} // namespace inkvale::relay
