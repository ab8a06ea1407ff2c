// inkvale-relay: the community relay's server and its moderation commands.
#include "BeastServer.h"
#include "Moderation.h"
#include "RelayApi.h"
#include "RelayOptions.h"
#include "StoreFactory.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <sodium.h>

using namespace inkvale::relay;

namespace {

std::int64_t wallClock()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One line per request on stderr: method, path, status, time taken. Never a header, a query or a
// body, so no signature, key or picture reaches the log.
void logRequest(const RequestRecord& record)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %s %d %.3fms\n", record.method.c_str(), record.path.c_str(), record.status,
        double(record.taken.count()) / 1000.0);
}

int serve(const RelayOptions& options)
{
    auto store = StoreFactory::open(options, StoreFactory::Purpose::Serve);
    RelayApi api(*store, options.limits, wallClock, options.trustedProxy);
    HttpServer::Options http;
    http.host = options.host;
    http.port = options.port;
    http.threads = options.threads;
    // A post decodes a picture and commits a transaction; a read is answered from the feed's cache or
    // one indexed query.
    http.mayBlock = [](const HttpRequest& request) { return request.method == "POST"; };
    BeastServer server(
        http, [&api](const HttpRequest& request) { return api.handle(request); }, logRequest);
    std::printf("inkvale-relay listening on %s:%u\n", options.host.c_str(), unsigned(server.port()));
    std::fflush(stdout);
    server.run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto parsed = RelayOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "inkvale-relay: %s\n%s", problem->c_str(), RelayOptions::usage());
        return 2;
    }
    const auto& options = std::get<RelayOptions>(parsed);
    if (sodium_init() < 0) {
        std::fprintf(stderr, "inkvale-relay: libsodium could not start\n");
        return 1;
    }
    try {
        if (options.command.empty())
            return serve(options);
        auto store = StoreFactory::open(options, StoreFactory::Purpose::Moderate);
        return Moderation::run(*store, options.command, options.argument, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "inkvale-relay: %s\n", error.what());
        return 1;
    }
}
