#pragma once

#include "PictureFolder.h"
#include "SqliteDatabase.h"
#include "Store.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace inkvale::relay {

// The embedded store: one SQLite file and a picture folder under the data folder, served by one
// relay process (a lock file keeps a second one out); the moderation commands may open it beside
// that process. Writes run one at a time, reads beside them.
class SqliteStore final : public Store {
public:
    enum class Role { Serve, Moderate };
    SqliteStore(const std::filesystem::path& dataFolder, Role role);
    ~SqliteStore() override;

    std::variant<std::string, OverLimit> registerInstall(const std::string& publicKey,
        const std::string& address, std::int64_t now, RateLimit perAddress) override;
    std::optional<Install> install(const std::string& id) override;
    bool rememberSignature(const std::string& digest, std::int64_t now, std::int64_t keepSeconds) override;
    std::variant<std::int64_t, OverLimit> addComic(const std::string& install, const std::string& title,
        const std::string& png, std::int64_t now, RateLimit perInstall) override;
    std::vector<ComicEntry> comics(std::optional<std::int64_t> before, int limit) override;
    std::optional<std::string> picture(std::int64_t comic) override;
    std::variant<ReportOutcome, OverLimit> report(std::int64_t comic, const std::string& install,
        std::int64_t now, RateLimit perInstall, int hideAt) override;
    std::vector<ReportedComic> reported() override;
    bool setHidden(std::int64_t comic, bool hidden) override;
    bool ban(const std::string& install) override;

private:
    // Over the limit when `count` rows since the window's start already reach it; the oldest of
    // them tells when a slot frees.
    std::optional<OverLimit> overLimit(
        std::string_view countSql, const std::string& key, std::int64_t now, RateLimit limit);
    void createSchema();
    void sweepPictures();

    int m_lockFd = -1;
    std::mutex m_mutex; // writes, and the reads that decide them
    SqliteDatabase m_db;
    PictureFolder m_pictures;
    // The feed and the pictures are read on a connection of their own, beside the writes (WAL).
    std::mutex m_readMutex;
    std::unique_ptr<SqliteDatabase> m_readDb;
};

} // namespace inkvale::relay
