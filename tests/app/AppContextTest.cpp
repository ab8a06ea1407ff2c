#include "app/AppContext.h"

#include "display/TextField.h"
#include "support/Box.h"
#include "support/TwitterTestServer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ink {
namespace {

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
    field->removeFromParent();
    EXPECT_EQ(context.focusedField(), nullptr);
}

// A call that queues itself again never settles; settle gives up at its limit and says so.
TEST(AppContextTest, SettleIsFalseWhileCompletionsKeepComing)
{
    AppContext context({}, AppContext::Mode::Replay);
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 1000)
            QMetaObject::invokeMethod(QCoreApplication::instance(), again, Qt::QueuedConnection);
    };
    again();
    EXPECT_FALSE(context.settle(std::chrono::milliseconds(0)));
    EXPECT_TRUE(context.settle());
    EXPECT_EQ(runs, 1000);
}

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
    const QByteArray timeline = R"([{"text":"hello"}])";
    server.setAnswer("/1.1/statuses/user_timeline.json", { 200, timeline });
    AppContext context({}, AppContext::Mode::Replay, communitySettings(server));
    const auto client = context.twitterClients()();
    ASSERT_NE(client, nullptr);

    std::optional<Result<QByteArray>> body;
    auto request = client->readUserTimeline(40, [&](Result<QByteArray> b) { body = std::move(b); });
    EXPECT_TRUE(context.settle());
    ASSERT_TRUE(body && body->ok());
    EXPECT_EQ(body->value(), timeline);
    EXPECT_TRUE(server.requests().at(0).signatureValid);

    TwitterTestServer::Answer silence;
    silence.manner = TwitterTestServer::Manner::Never;
    server.setAnswer("/1.1/statuses/user_timeline.json", silence);
    body.reset();
    request = client->readUserTimeline(40, [&](Result<QByteArray> b) { body = std::move(b); });
    EXPECT_FALSE(context.settle(std::chrono::milliseconds(100)));
    EXPECT_FALSE(body);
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
    bool answered = false;
    {
        AppContext context({}, AppContext::Mode::Replay, communitySettings(server));
        context.start([&answered](AppContext& c) {
            struct Holder : Box {
                using Box::Box;
                NetworkRequestPtr request;
            };
            auto root = std::make_shared<Holder>(QStringLiteral("editor"));
            root->request
                = c.twitterClients()()->readUserTimeline(40, [&answered](auto) { answered = true; });
            return root;
        });
        EXPECT_FALSE(context.settle(std::chrono::milliseconds(200)));
        ASSERT_EQ(server.requests().size(), 1);
    }
    EXPECT_FALSE(answered);
}

TEST(AppContextTest, NoTwitterClientWithoutCredentials)
{
    AppContext context({}, AppContext::Mode::Replay);
    EXPECT_EQ(context.twitterClients()(), nullptr);
}

} // namespace
} // namespace ink
