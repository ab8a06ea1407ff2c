#pragma once

#include "BackgroundWorkers.h"
#include "FeedCache.h"
#include "HttpTypes.h"
#include "RelayLimits.h"
#include "Store.h"

#include <cstdint>
#include <functional>
#include <string>

namespace inkvale::relay {

// The relay's HTTP API v1 and its web page, on a store. Every answer is JSON, or the page's
// HTML, or a picture; every refusal a JSON error with a short code.
class RelayApi {
public:
    using WallClock = std::function<std::int64_t()>; // seconds since the epoch

    // trustedProxy: the address of the TLS proxy in front, whose X-Forwarded-For names the client;
    // empty: the peer is the client.
    RelayApi(Store& store, RelayLimits limits, WallClock clock, std::string trustedProxy = {});

    HttpResponse handle(const HttpRequest& request);
    // After a moderation step made by this process.
    void forgetCachedFeed() { m_feedCache.clear(); }

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse registerInstall(const HttpRequest& request);
    HttpResponse postComic(const HttpRequest& request);
    HttpResponse storeComic(const Install& install, const HttpRequest& request);
    HttpResponse listComics(const HttpRequest& request);
    HttpResponse servePicture(std::string_view name, const HttpRequest& request);
    HttpResponse reportComic(std::string_view id, const HttpRequest& request);
    HttpResponse webPage(const HttpRequest& request);
    std::string clientAddress(const HttpRequest& request) const;

    Store& m_store;
    RelayLimits m_limits;
    WallClock m_clock;
    std::string m_trustedProxy;
    FeedCache m_feedCache;
    BackgroundWorkers m_pictureWorkers;
};

} // namespace inkvale::relay
