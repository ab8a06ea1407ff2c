/*
 * Builds an AppContext inside the test process, in Window or Replay mode, and checks what it puts
 * together from its options and settings: the stage and its root, the clock, the native services,
 * storage, the random source and the community client. The other half is about settle, which runs
 * the event loop until queued calls and network requests are done or its limit is reached.
 * Requests go to a TwitterTestServer, which must outlive the context that talks to it.
 */
#include "app/AppContext.h"

#include "display/TextField.h"
#include "support/Box.h"
#include "support/TwitterTestServer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ink {
namespace {

// What the factory returns becomes both the context's root and the only child of the stage. The
// factory is handed the context itself, with its options already in place.
TEST(AppContextTest, FactoryBuildsTheRootOnTheStage)
{
    AppOptions options;
    options.dataDir = QStringLiteral("/data");
    AppContext context(options, AppContext::Mode::Replay);
    AppContext* seen = nullptr;
    context.start([&](AppContext& c) {
        seen = &c;
        EXPECT_EQ(c.options().dataDir, "/data");
        return std::make_shared<Box>(QStringLiteral("editor"));
    });
    EXPECT_EQ(seen, &context);
    ASSERT_EQ(context.stage().children().size(), 1u);
    EXPECT_EQ(context.stage().children().front(), context.root());
    EXPECT_EQ(context.root()->name(), "editor");
}

TEST(AppContextTest, WithoutAFactoryTheStageStaysEmpty)
{
    AppContext context({}, AppContext::Mode::Window);
    // An empty factory is allowed: start then adds nothing and the root stays null.
    context.start({});
    EXPECT_TRUE(context.stage().children().empty());
    EXPECT_EQ(context.root(), nullptr);
}

TEST(AppContextTest, ModePicksTheClockAndTheNativeServices)
{
    AppContext window({}, AppContext::Mode::Window);
    EXPECT_EQ(window.clock().mode(), Clock::Mode::Real);
    EXPECT_NE(dynamic_cast<DesktopNativeServices*>(&window.nativeServices()), nullptr);
    AppContext replay({}, AppContext::Mode::Replay);
    EXPECT_EQ(replay.clock().mode(), Clock::Mode::Manual);
    // In a replay the native services and answers() are one object, seen through its base, so what
    // a test sets on the one is what the app meets through the other.
    EXPECT_EQ(&replay.nativeServices(), dynamic_cast<NativeServices*>(&replay.answers()));
}

TEST(AppContextTest, OptionsAndSettingsReachTheServices)
{
    AppOptions options;
    options.dataDir = QStringLiteral("/tmp/inkvale-data");
    options.documentsDir = QStringLiteral("/tmp/inkvale-documents");
    Settings settings;
    settings.setValue(Settings::Key::AdUnitId, QStringLiteral("unit"));
    const AppContext context(options, AppContext::Mode::Replay, settings);
    EXPECT_EQ(context.storage().rootPath(Storage::Root::AppData), options.dataDir);
    EXPECT_EQ(context.storage().rootPath(Storage::Root::Documents), options.documentsDir);
    EXPECT_EQ(context.settings().adUnitId(), "unit");
}

// The two contexts differ in mode on purpose: the same seed must give the same numbers in a replay
// and in a window.
TEST(AppContextTest, SeedMakesTheRandomSourceRepeat)
{
    AppOptions seeded;
    seeded.seed = 42;
    AppContext first(seeded, AppContext::Mode::Replay);
    AppContext second(seeded, AppContext::Mode::Window);
    EXPECT_EQ(first.random().seed(), 42u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.random().next(), second.random().next());
}

TEST(AppContextTest, FocusedFieldIsTheFocusWhileItIsOnTheStage)
{
    AppContext context({}, AppContext::Mode::Replay);
    EXPECT_EQ(context.focusedField(), nullptr);
    auto field = std::make_shared<TextField>();
    context.stage().addChild(field);
    context.stage().setFocus(field);
    EXPECT_EQ(context.focusedField(), field.get());
    // The local pointer keeps the field alive, so the null below comes from its leaving the stage
    // and not from its destruction.
    field->removeFromParent();
    EXPECT_EQ(context.focusedField(), nullptr);
}

// A call that queues itself again never settles; settle gives up at its limit and says so.
TEST(AppContextTest, SettleIsFalseWhileCompletionsKeepComing)
{
    AppContext context({}, AppContext::Mode::Replay);
    int runs = 0;
    // Each run queues the next until the count reaches 1000. The queued copies refer to runs and
    // again, so the queue has to be empty before these go out of scope; the second settle sees to
    // that.
    std::function<void()> again = [&] {
        if (++runs < 1000)
            QMetaObject::invokeMethod(QCoreApplication::instance(), again, Qt::QueuedConnection);
    };
    again();
    // With a limit of 0 settle gives up while calls are still queued; the default limit below is
    // long enough for the remaining runs.
    EXPECT_FALSE(context.settle(std::chrono::milliseconds(0)));
    EXPECT_TRUE(context.settle());
    EXPECT_EQ(runs, 1000);
}

// Sets the four credentials and leads the client to the local server. The text matches the secrets
// the tests give the server, so it can check the signatures.
Settings communitySettings(const TwitterTestServer& server)
{
    Settings settings;
    for (const Settings::Key key : { Settings::Key::TwitterConsumerKey, Settings::Key::TwitterConsumerSecret,
             Settings::Key::TwitterAccessToken, Settings::Key::TwitterAccessTokenSecret })
        settings.setValue(key, QStringLiteral("set"));
    settings.setValue(Settings::Key::TwitterApiBase, server.base().toString());
    return settings;
}

// A replay's settle runs the event loop until the network requests in flight have completed, and
// gives up at its limit on one that never does.
TEST(AppContextTest, SettleWaitsForNetworkRequests)
{
    TwitterTestServer server({ "set", "set" });
    const QByteArray timeline
        = R"([{"text":"hello","entities":{"media":[{"media_url_https":"https://pbs.twimg.com/a.png"}]}}])";
    server.setAnswer("/1.1/statuses/user_timeline.json", { 200, timeline });
    AppContext context({}, AppContext::Mode::Replay, communitySettings(server));
    const auto client = context.communityClients()();
    ASSERT_NE(client, nullptr);

    std::optional<Result<std::vector<CommunityComic>>> comics;
    const auto keep = [&](Result<std::vector<CommunityComic>> c) { comics = std::move(c); };
    // The handle must be kept: the request lives as long as it does.
    auto request = client->readComics(40, keep);
    EXPECT_TRUE(context.settle());
    ASSERT_TRUE(comics && comics->ok());
    EXPECT_EQ(comics->value(),
        (std::vector<CommunityComic> {
            { QStringLiteral("https://pbs.twimg.com/a.png"), QStringLiteral("hello") } }));
    EXPECT_TRUE(server.requests().at(0).signatureValid);

    TwitterTestServer::Answer silence;
    silence.manner = TwitterTestServer::Manner::Never;
    server.setAnswer("/1.1/statuses/user_timeline.json", silence);
    // The first answer is cleared, so that an empty optional afterwards proves the second request
    // had none.
    comics.reset();
    request = client->readComics(40, keep);
    EXPECT_FALSE(context.settle(std::chrono::milliseconds(100)));
    EXPECT_FALSE(comics);
    // Dropping the handle ends the open request, and with nothing left in flight settle succeeds
    // again.
    request.reset();
    EXPECT_TRUE(context.settle());
}

// The app can close while a request is open: the root that holds it goes before the network does.
TEST(AppContextTest, ClosingWithARequestOpenEndsTheRequestFirst)
{
    TwitterTestServer server({ "set", "set" });
    TwitterTestServer::Answer silence;
    silence.manner = TwitterTestServer::Manner::Never;
    server.setAnswer("/1.1/statuses/user_timeline.json", silence);
    // Declared outside the block, like the server, since the callback refers to it and the context
    // goes at the block's end.
    bool answered = false;
    {
        AppContext context({}, AppContext::Mode::Replay, communitySettings(server));
        context.start([&answered](AppContext& c) {
            // Keeps the request as a member of the root, so destroying the root is what ends it.
            struct Holder : Box {
                using Box::Box;
                NetworkRequestPtr request;
            };
            auto root = std::make_shared<Holder>(QStringLiteral("editor"));
            root->request = c.communityClients()()->readComics(40, [&answered](auto) { answered = true; });
            return root;
        });
        // Gives the request time to reach the server; the count below proves that it is open when
        // the context closes.
        EXPECT_FALSE(context.settle(std::chrono::milliseconds(200)));
        ASSERT_EQ(server.requests().size(), 1);
    }
    EXPECT_FALSE(answered);
}

TEST(AppContextTest, NoCommunityClientWithoutCredentialsOrRelay)
{
    AppContext context({}, AppContext::Mode::Replay);
    // communityClients() returns a factory, and it is the call to that factory which gives null
    // here.
    EXPECT_EQ(context.communityClients()(), nullptr);
}

// With the Twitter account and a relay both configured, the community is the relay's, and so is the
// page with more comics.
TEST(AppContextTest, AConfiguredRelayWinsOverTheTwitterAccount)
{
    TwitterTestServer server({ "set", "set" });
    server.setAnswer("/v1/comics", { 200, R"({"comics":[],"next":null})" });
    // Starts from complete Twitter settings and adds the relay on the same server, so the path of
    // the request tells which of the two was used.
    Settings settings = communitySettings(server);
    settings.setValue(Settings::Key::TwitterAccountPage, QStringLiteral("https://twitter.com/inkvale"));
    settings.setValue(Settings::Key::CommunityRelay, server.base().toString());
    AppContext context({}, AppContext::Mode::Replay, settings);
    // The page is the relay's address with a slash added, although a Twitter page is set as well.
    EXPECT_EQ(context.communityPage(), server.base().toString() + u'/');

    std::optional<Result<std::vector<CommunityComic>>> comics;
    auto request = context.communityClients()()->readComics(
        40, [&](Result<std::vector<CommunityComic>> c) { comics = std::move(c); });
    EXPECT_TRUE(context.settle());
    ASSERT_TRUE(comics && comics->ok());
    // A list without comics is a good answer, not an error.
    EXPECT_TRUE(comics->value().empty());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/v1/comics");
    // The count of 40 goes out as the limit, and the first request carries no other parameter.
    EXPECT_EQ(server.requests()[0].rawQuery, "limit=40");
}

} // namespace
} // namespace ink
