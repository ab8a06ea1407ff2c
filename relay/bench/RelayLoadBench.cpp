// The relay under load on loopback: readers fetching the feed and posters posting comics at once
// against one relay process pinned to 4 cores, for a bounded time; beside it the ceiling, a static
// file served by the same HTTP library (Boost.Beast) on the same 4 cores, and the same file served
// by cpp-httplib, the other library the relay could stand on. Prints one line per run.
//
//   inkvale_relay_load [--seconds 60] [--readers 200] [--posters 20]     the relay (the store as the
//                                                                        relay tests choose it)
//   inkvale_relay_load --listen HOST:PORT --serve-static FILE           the ceiling's server
//   inkvale_relay_load --listen HOST:PORT --serve-static-httplib FILE   the same on cpp-httplib
#include "BeastServer.h"
#include "support/RelayProcess.h"
#include "support/TestEngine.h"
#include "support/TestInstall.h"
#include "support/TestPictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sodium.h>
#include <thread>

using namespace inkvale::relay;
using namespace inkvale::relay::test;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
    int seconds = 60;
    int readers = 200;
    int posters = 20;
};

struct Tally {
    std::vector<double> milliseconds;
    long errors = 0;
};

// Readers fetch the page at `path` back to back until the deadline.
Tally readUntil(std::uint16_t port, const std::string& path, Clock::time_point deadline)
{
    Tally tally;
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    client.set_keep_alive(true);
    while (Clock::now() < deadline) {
        const auto started = Clock::now();
        const auto result = client.Get(path);
        const double taken = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        if (!result || result->status != 200)
            ++tally.errors;
        else
            tally.milliseconds.push_back(taken);
    }
    return tally;
}

// A poster posts a comic, then waits a second, as a very busy install would.
Tally postUntil(TestInstall& install, const std::string& picture, Clock::time_point deadline)
{
    Tally tally;
    for (int n = 0; Clock::now() < deadline; ++n) {
        const auto started = Clock::now();
        const auto result = install.post("load " + std::to_string(n), picture);
        tally.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        if (!result || result->status != 201)
            ++tally.errors;
        std::this_thread::sleep_until(std::min(deadline, started + std::chrono::seconds(1)));
    }
    return tally;
}

double percentile(std::vector<double>& values, double share)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::ptrdiff_t(double(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

Tally merge(std::vector<Tally>& tallies)
{
    Tally all;
    for (auto& tally : tallies) {
        all.milliseconds.insert(all.milliseconds.end(), tally.milliseconds.begin(), tally.milliseconds.end());
        all.errors += tally.errors;
    }
    return all;
}

void report(const char* what, Tally reads, const Tally* posts, int seconds)
{
    const double count = double(reads.milliseconds.size());
    std::printf("%-28s %9.0f reads/s  p50 %6.2f ms  p99 %6.2f ms  read errors %ld", what, count / seconds,
        percentile(reads.milliseconds, 0.5), percentile(reads.milliseconds, 0.99), reads.errors);
    if (posts) {
        Tally copy = *posts;
        std::printf("  posts %zu (p50 %.0f ms)  post errors %ld", copy.milliseconds.size(),
            percentile(copy.milliseconds, 0.5), copy.errors);
    }
    std::printf("\n");
    std::fflush(stdout);
}

std::vector<std::string> pinned()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return { "/usr/bin/taskset", "-c", cores > 4 ? "0-3" : "0-" + std::to_string(cores - 1) };
}

Tally readLoad(
    std::uint16_t port, const std::string& path, const Settings& settings, Clock::time_point deadline)
{
    std::vector<Tally> tallies(std::size_t(settings.readers));
    std::vector<std::thread> threads;
    for (auto& tally : tallies)
        threads.emplace_back([&, port] { tally = readUntil(port, path, deadline); });
    for (auto& thread : threads)
        thread.join();
    return merge(tallies);
}

void relayRun(const Settings& settings)
{
    TestEngine engine;
    auto arguments = engine.storeArguments();
    arguments.insert(arguments.end(), { "--threads", "4", "--posts-per-hour", "1000000" });
    RelayProcess relay(arguments, engine.folder() / "relay.log", pinned());
    const std::string picture = TestPictures::png();
    std::vector<std::unique_ptr<TestInstall>> installs;
    for (int i = 0; i < settings.posters; ++i) {
        installs.push_back(std::make_unique<TestInstall>(relay.port()));
        installs.back()->registerKey();
    }
    for (int i = 0; i < 60; ++i)
        installs[std::size_t(i % settings.posters)]->post("seed " + std::to_string(i), picture);

    const auto deadline = Clock::now() + std::chrono::seconds(settings.seconds);
    std::vector<Tally> posts(installs.size());
    std::vector<std::thread> posters;
    for (std::size_t i = 0; i < installs.size(); ++i)
        posters.emplace_back([&, i] { posts[i] = postUntil(*installs[i], picture, deadline); });
    Tally reads = readLoad(relay.port(), "/v1/comics", settings, deadline);
    for (auto& thread : posters)
        thread.join();
    const Tally allPosts = merge(posts);
    report(TestEngine::onPostgres() ? "feed, PostgreSQL" : "feed, SQLite", std::move(reads), &allPosts,
        settings.seconds);

    // The ceiling: the same feed's bytes as a static file, served by the same library.
    const auto feed = httplib::Client("127.0.0.1", relay.port()).Get("/v1/comics");
    const auto file = engine.folder() / "feed.json";
    std::ofstream(file, std::ios::binary) << (feed ? feed->body : std::string("{}"));
    RelayProcess ceiling({ "--serve-static", file.string() }, engine.folder() / "static.log", pinned(),
        std::string(INKVALE_RELAY_LOAD_BINARY));
    report("static file, Boost.Beast",
        readLoad(
            ceiling.port(), "/feed.json", settings, Clock::now() + std::chrono::seconds(settings.seconds)),
        nullptr, settings.seconds);

    // The other library the relay could have been built on, serving the same file the same way.
    RelayProcess other({ "--serve-static-httplib", file.string() }, engine.folder() / "httplib.log", pinned(),
        std::string(INKVALE_RELAY_LOAD_BINARY));
    report("static file, cpp-httplib",
        readLoad(other.port(), "/feed.json", settings, Clock::now() + std::chrono::seconds(settings.seconds)),
        nullptr, settings.seconds);
}

int serveStaticWithHttplib(const std::string& listen, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), {});
    httplib::Server server;
    // A thread per kept-alive reader, so that all 200 are served at once.
    server.new_task_queue = [] { return new httplib::ThreadPool(256); };
    server.set_keep_alive_max_count(1000000);
    server.Get(".*", [&body](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    const std::string host = listen.substr(0, listen.rfind(':'));
    const int port = server.bind_to_any_port(host);
    std::printf("static server listening on %s:%d\n", host.c_str(), port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}

int serveStatic(const std::string& listen, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), {});
    HttpServer::Options options;
    options.host = listen.substr(0, listen.rfind(':'));
    options.port = std::uint16_t(std::stoi(listen.substr(listen.rfind(':') + 1)));
    BeastServer server(
        options,
        [&body](const HttpRequest&) {
            return HttpResponse { 200, { { "Content-Type", "application/json" } }, body };
        },
        [](const RequestRecord&) {});
    std::printf("static server listening on %s:%u\n", options.host.c_str(), unsigned(server.port()));
    std::fflush(stdout);
    server.run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (sodium_init() < 0)
        return 1;
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (options.contains("--serve-static"))
        return serveStatic(options["--listen"], options["--serve-static"]);
    if (options.contains("--serve-static-httplib"))
        return serveStaticWithHttplib(options["--listen"], options["--serve-static-httplib"]);
    Settings settings;
    // Bounded whatever is asked: at most 5 minutes, 500 readers and 50 posters.
    settings.seconds
        = std::clamp(options.contains("--seconds") ? std::stoi(options["--seconds"]) : 60, 1, 300);
    settings.readers
        = std::clamp(options.contains("--readers") ? std::stoi(options["--readers"]) : 200, 1, 500);
    settings.posters
        = std::clamp(options.contains("--posters") ? std::stoi(options["--posters"]) : 20, 1, 50);
    relayRun(settings);
    return 0;
}
