/*
 * Answers the relay's HTTP requests: it checks the input, calls the Store and turns the outcome
 * into a status, headers and a body. handle() wraps route(), which picks a method by path and
 * verb. Posts and reports must pass SignedRequestCheck before they reach the store's tables of
 * comics and reports; registration and reading do not go through it. The feed and the web page
 * share m_feedCache, which is cleared after an accepted post or report, and leave through
 * cacheable() with an ETag.
 */
#include "RelayApi.h"

#include "Base64.h"
#include "ComicTitle.h"
#include "Decimal.h"
#include "FeedCursor.h"
#include "FeedPage.h"
#include "JsonError.h"
#include "MultipartForm.h"
#include "PictureCheck.h"
#include "RelayProtocol.h"
#include "SignedRequestCheck.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace inkvale::relay {

namespace protocol = inkvale::relay_protocol;
using nlohmann::json;

namespace {

constexpr std::size_t maxRegistrationBytes = 1024;
constexpr const char* feedCaching = "public, max-age=5";
// A year, 365 × 86400 seconds, where a feed changes with each post and so gets only five seconds.
constexpr const char* pictureCaching = "public, max-age=31536000, immutable";

// Formats in UTC, as the closing Z says: 3661 ends in T01:01:01Z. gmtime_r fills a local struct,
// where gmtime would share one between threads.
std::string isoTime(std::int64_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts {};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

HttpResponse overLimit(const OverLimit& over)
{
    HttpResponse response = jsonError(429, "rate_limited", "over the limit; try again later");
    response.headers.emplace_back("Retry-After", std::to_string(over.retryAfter));
    return response;
}

// A cacheable answer, or 304 when the reader already holds this version.
HttpResponse cacheable(const HttpRequest& request, std::string body, const std::string& etag,
    const char* contentType, const char* caching)
{
    HttpResponse response;
    const std::string held = request.header("If-None-Match");
    // The ETag carries its quotes, so the substring search works on a list of tags and "12" is not
    // found inside "112"; a weak W/"12" matches too. The 304 has no body but keeps ETag and
    // Cache-Control, which renew the reader's copy.
    if (!held.empty() && (held == "*" || held.find(etag) != std::string::npos)) {
        response.status = 304;
    } else {
        response.headers.emplace_back("Content-Type", contentType);
        response.body = std::move(body);
    }
    response.headers.emplace_back("ETag", etag);
    response.headers.emplace_back("Cache-Control", caching);
    return response;
}

std::string feedJson(const std::vector<ComicEntry>& comics, int limit)
{
    json list = json::array();
    const std::size_t shown = std::min<std::size_t>(comics.size(), std::size_t(limit));
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& comic = comics[i];
        list.push_back({ { "id", comic.id }, { "title", comic.title },
            { "picture", "/v1/pictures/" + std::to_string(comic.id) + ".png" },
            { "posted", isoTime(comic.posted) } });
    }
    json next = nullptr;
    // The caller fetches one comic more than limit; the extra one is not shown but proves that
    // another page exists. With limit 20 and 21 comics, next is the id of the 20th, because the
    // store lists the ids below the cursor.
    if (comics.size() > shown)
        next = comics[shown - 1].id;
    return json { { "comics", list }, { "next", next } }.dump();
}

} // namespace

RelayApi::RelayApi(Store& store, RelayLimits limits, WallClock clock, std::string trustedProxy)
    : m_store(store)
    , m_limits(limits)
    , m_clock(std::move(clock))
    , m_trustedProxy(std::move(trustedProxy))
    , m_feedCache(std::chrono::seconds(1))
    , m_pictureWorkers(2)
{
}

HttpResponse RelayApi::handle(const HttpRequest& request)
{
    try {
        return route(request);
    } catch (const std::exception& error) {
        // Failures thrown by the store end here: the reason goes to stderr, and the client gets
        // only a fixed text.
        std::fprintf(
            stderr, "relay: %s %s failed: %s\n", request.method.c_str(), request.path.c_str(), error.what());
        return jsonError(500, "internal", "the relay could not complete the request");
    }
}

HttpResponse RelayApi::route(const HttpRequest& request)
{
    const std::string& path = request.path;
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    std::string_view rest(path);
    if (path == "/")
        return get ? webPage(request) : jsonError(405, "method_not_allowed", "GET only");
    if (path == "/v1/installs")
        return post ? registerInstall(request) : jsonError(405, "method_not_allowed", "POST only");
    if (path == "/v1/comics") {
        if (post)
            return postComic(request);
        return get ? listComics(request) : jsonError(405, "method_not_allowed", "GET or POST only");
    }
    if (rest.starts_with("/v1/pictures/") && get)
        return servePicture(rest.substr(13), request);
    // The prefix has 11 characters and the suffix 7, so a size above 18 means a non-empty id and
    // keeps the subtraction from wrapping: /v1/comics/report matches both ends with only 17,
    // sharing a slash. In /v1/comics/42/report, 20 characters less 18 leave the two of 42.
    if (rest.starts_with("/v1/comics/") && rest.ends_with("/report") && rest.size() > 18) {
        const auto id = rest.substr(11, rest.size() - 11 - 7);
        return post ? reportComic(id, request) : jsonError(405, "method_not_allowed", "POST only");
    }
    return jsonError(404, "not_found", "no such resource");
}

HttpResponse RelayApi::registerInstall(const HttpRequest& request)
{
    if (request.body.size() > maxRegistrationBytes)
        return jsonError(413, "too_large", "a registration is a small JSON object");
    // With exceptions off, bad JSON becomes a discarded value, which is not an object, so it ends
    // as bad_key and not as a 500.
    const json body = json::parse(request.body, nullptr, false);
    const auto key = body.is_object() && body.contains("publicKey") && body["publicKey"].is_string()
        ? Base64::decode(body["publicKey"].get<std::string>())
        : std::nullopt;
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES)
        return jsonError(400, "bad_key", "expected {\"publicKey\": the Ed25519 public key in base64}");
    // The key is encoded again from its bytes, so that the store, which compares text, sees one
    // spelling per key.
    const auto outcome = m_store.registerInstall(
        Base64::encode(*key), clientAddress(request), m_clock(), m_limits.registrationsPerAddress);
    if (const auto* over = std::get_if<OverLimit>(&outcome))
        return overLimit(*over);
    return jsonBody(201, json { { "install", std::get<std::string>(outcome) } }.dump());
}

// Gives the address that registrations are counted against. The header is read only when the peer
// is the configured proxy, and of "a, b" only b is taken, without its blanks. A blank last entry
// falls back to the peer's address.
std::string RelayApi::clientAddress(const HttpRequest& request) const
{
    const std::string forwarded = request.header("X-Forwarded-For");
    if (m_trustedProxy.empty() || request.clientAddress != m_trustedProxy || forwarded.empty())
        return request.clientAddress;
    // The proxy appends the address it saw; what comes before it is the client's to make up.
    const auto comma = forwarded.rfind(',');
    const std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    const auto first = last.find_first_not_of(" \t");
    return first == std::string::npos ? request.clientAddress
                                      : last.substr(first, last.find_last_not_of(" \t") - first + 1);
}

HttpResponse RelayApi::postComic(const HttpRequest& request)
{
    // Tested first, so an oversized body costs neither a signature check nor form parsing.
    if (request.body.size() > protocol::maxPostBytes)
        return jsonError(413, "too_large", "a post is at most 4 MiB");
    auto checked = SignedRequestCheck::check(request, m_store, m_clock());
    if (auto* refusal = std::get_if<HttpResponse>(&checked))
        return std::move(*refusal);
    return storeComic(std::get<Install>(checked), request);
}

HttpResponse RelayApi::storeComic(const Install& install, const HttpRequest& request)
{
    const auto boundary = MultipartForm::boundaryOf(request.header("Content-Type"));
    // The fields are views into request.body, so the request must stay alive and unchanged until
    // the picture is re-encoded.
    const auto form = boundary ? MultipartForm::parse(request.body, *boundary) : std::nullopt;
    const auto picture = form ? form->field("picture") : std::nullopt;
    if (!picture)
        return jsonError(400, "bad_form", "expected multipart/form-data with a picture field");
    // A post without a title field is judged like one with an empty title.
    const auto title = ComicTitle::accept(form->field("title").value_or(""));
    if (!title)
        return jsonError(400, "bad_title", "a title is UTF-8 text of at most 50 characters");
    const auto png = m_pictureWorkers.run([&] { return PictureCheck::reencode(*picture); });
    if (!png.png && png.refusal == PictureCheck::Refusal::WrongSize)
        return jsonError(422, "wrong_size", "the picture must be 600 x 880");
    if (!png.png)
        return jsonError(422, "bad_picture", "the picture is not a readable PNG");
    // Comes after the checks of form, title and picture, so a post refused by them does not use up
    // the limit. The store gets the re-encoded PNG, not the upload.
    const auto outcome = m_store.addComic(install.id, *title, *png.png, m_clock(), m_limits.postsPerInstall);
    if (const auto* over = std::get_if<OverLimit>(&outcome))
        return overLimit(*over);
    // Otherwise a cached feed could leave out the new comic.
    m_feedCache.clear();
    const std::int64_t id = std::get<std::int64_t>(outcome);
    return jsonBody(
        201, json { { "id", id }, { "picture", "/v1/pictures/" + std::to_string(id) + ".png" } }.dump());
}

HttpResponse RelayApi::listComics(const HttpRequest& request)
{
    const auto cursor = FeedCursor::parse(request.query);
    if (!cursor)
        return jsonError(400, "bad_cursor", "expected before=ID and limit=1..40, each at most once");
    // The prefix keeps this entry apart from the web page's for the same query, as both share one
    // cache. Only a query that parsed as a cursor gets this far.
    const auto page = m_feedCache.get("feed?" + request.query,
        [&] { return feedJson(m_store.comics(cursor->before, cursor->limit + 1), cursor->limit); });
    return cacheable(request, page.body, page.etag, "application/json; charset=utf-8", feedCaching);
}

HttpResponse RelayApi::servePicture(std::string_view name, const HttpRequest& request)
{
    const auto id = name.ends_with(".png")
        ? Decimal::positive(name.substr(0, name.size() - 4), protocol::maxComicId)
        : std::nullopt;
    auto png = id ? m_store.picture(*id) : std::nullopt;
    if (!png)
        return jsonError(404, "not_found", "no such picture");
    // A comic's picture never changes, so its id is its version.
    std::string etag(1, '"');
    etag.append(std::to_string(*id)).push_back('"');
    return cacheable(request, std::move(*png), etag, "image/png", pictureCaching);
}

HttpResponse RelayApi::reportComic(std::string_view idText, const HttpRequest& request)
{
    const auto id = Decimal::positive(idText, protocol::maxComicId);
    // Tested before the signature, so a malformed id is turned away without that work.
    if (!id)
        return jsonError(404, "not_found", "no such comic");
    auto checked = SignedRequestCheck::check(request, m_store, m_clock());
    if (auto* refusal = std::get_if<HttpResponse>(&checked))
        return std::move(*refusal);
    const auto outcome = m_store.report(
        *id, std::get<Install>(checked).id, m_clock(), m_limits.reportsPerInstall, m_limits.reportsToHide);
    if (const auto* over = std::get_if<OverLimit>(&outcome))
        return overLimit(*over);
    // AlreadyReported is answered like Counted, so repeating a report gives 200 as well.
    if (std::get<ReportOutcome>(outcome) == ReportOutcome::NoSuchComic)
        return jsonError(404, "not_found", "no such comic");
    // This report may have hidden the comic, which cached pages would still show.
    m_feedCache.clear();
    return jsonBody(200, json { { "reported", *id } }.dump());
}

HttpResponse RelayApi::webPage(const HttpRequest& request)
{
    const auto cursor = FeedCursor::parse(request.query, FeedPage::comicsPerPage);
    // The page size is fixed, so a query that asks for another limit is refused.
    if (!cursor || cursor->limit != FeedPage::comicsPerPage)
        return jsonError(400, "bad_cursor", "expected before=ID at most once");
    const auto page = m_feedCache.get("page?" + request.query, [&] {
        return FeedPage::render(m_store.comics(cursor->before, FeedPage::comicsPerPage + 1), !cursor->before);
    });
    return cacheable(request, page.body, page.etag, "text/html; charset=utf-8", feedCaching);
}

} // namespace inkvale::relay
