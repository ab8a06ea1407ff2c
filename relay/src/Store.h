#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace inkvale::relay {

// A limit on how often something may happen: at most `count` times in `windowSeconds`.
struct RateLimit {
    int count = 0;
    std::int64_t windowSeconds = 0;
};

// Refused for being over a limit; the earliest time a retry can succeed, in seconds from now.
struct OverLimit {
    std::int64_t retryAfter = 1;
};

struct Install {
    std::string id;
    std::string publicKey; // the Ed25519 key in base64
    bool banned = false;
};

struct ComicEntry {
    std::int64_t id = 0;
    std::string title;
    std::int64_t posted = 0; // seconds since the epoch
};

struct ReportedComic {
    ComicEntry comic;
    int reports = 0; // reports not yet reviewed
    bool hidden = false;
};

enum class ReportOutcome { Counted, AlreadyReported, NoSuchComic };

// Where the relay keeps its installs, comics, pictures, reports and the signatures it has seen.
// Every operation is atomic, also across relay processes sharing one database: a comic is stored
// with its picture or not at all, and a limit is checked and used up in one step.
class Store {
public:
    virtual ~Store() = default;

    // The id of the install with that key; a key registered before gets its id back.
    virtual std::variant<std::string, OverLimit> registerInstall(
        const std::string& publicKey, const std::string& address, std::int64_t now, RateLimit perAddress)
        = 0;
    virtual std::optional<Install> install(const std::string& id) = 0;
    // Records a signature digest; false when it had been recorded before (a replay).
    virtual bool rememberSignature(const std::string& digest, std::int64_t now, std::int64_t keepSeconds) = 0;

    virtual std::variant<std::int64_t, OverLimit> addComic(const std::string& install,
        const std::string& title, const std::string& png, std::int64_t now, RateLimit perInstall)
        = 0;
    // Visible comics, newest first, older than `before` when given.
    virtual std::vector<ComicEntry> comics(std::optional<std::int64_t> before, int limit) = 0;
    // The picture of a visible comic.
    virtual std::optional<std::string> picture(std::int64_t comic) = 0;

    // A report from an install; at `hideAt` unreviewed reports from distinct installs the comic is
    // hidden.
    virtual std::variant<ReportOutcome, OverLimit> report(
        std::int64_t comic, const std::string& install, std::int64_t now, RateLimit perInstall, int hideAt)
        = 0;

    // Moderation. setHidden(false) marks the reports so far as reviewed.
    virtual std::vector<ReportedComic> reported() = 0;
    virtual bool setHidden(std::int64_t comic, bool hidden) = 0;
    virtual bool ban(const std::string& install) = 0;
};

} // namespace inkvale::relay
