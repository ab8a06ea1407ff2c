#pragma once

#include "PgPool.h"
#include "Store.h"

namespace inkvale::relay {

// The store for more than one relay process: PostgreSQL, pictures included, so that every process
// on every machine sees the same comics and a comic and its picture commit together. A limit is
// checked and used up under an advisory lock of its key, so processes cannot overshoot it together.
class PostgresStore final : public Store {
public:
    PostgresStore(const std::string& address, int connections);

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
    void createSchema();

    PgPool m_pool;
};

} // namespace inkvale::relay
