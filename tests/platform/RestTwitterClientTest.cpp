#include "platform/RestTwitterClient.h"

#include "platform/Settings.h"
#include "support/CountingNetworkAccess.h"
#include "support/EventLoopWait.h"
#include "support/HostileServer.h"
#include "support/TwitterTestServer.h"

#include <QNetworkProxy>
#include <gtest/gtest.h>

namespace ink {
namespace {

using Outcome = RestTwitterClient::PostOutcome;
using Manner = TwitterTestServer::Manner;

const QByteArray postPath = "/1.1/statuses/update_with_media.json";
const QByteArray timelinePath = "/1.1/statuses/user_timeline.json";
constexpr qint64 pinnedTime = 1318622958;

const OAuthCredentials credentials { "xvz1evFS4wEEPTGEFPHBog", "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
    "370773112-GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb", "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE" };

const QByteArray timeline
    = R"([{"created_at":"Mon Dec 01 10:00:00 +0000 2025","text":"\u0642\u0637\u0629 http:\/\/t.co\/a",)"
      R"("entities":{"media":[{"media_url_https":"https:\/\/pbs.twimg.com\/media\/a.png"}]}}])";

TwitterTestServer::Answer answeredIn(Manner manner, QByteArray body = {})
{
    TwitterTestServer::Answer answer;
    answer.body = std::move(body);
    answer.manner = manner;
    return answer;
}

class RestTwitterClientTest : public ::testing::Test {
protected:
    std::unique_ptr<RestTwitterClient> clientFor(const QString& apiBase)
    {
        return std::make_unique<RestTwitterClient>(
            network, activity, credentials, apiBase, [] { return pinnedTime; });
    }

    std::optional<Outcome> post(const QString& status, const QByteArray& png)
    {
        std::optional<Outcome> outcome;
        auto request = client->postStatusWithMedia(status, png, [&](Outcome o) { outcome = o; });
        runEventsUntil([&] { return outcome.has_value(); });
        return outcome;
    }

    std::optional<Result<QByteArray>> readTimeline()
    {
        std::optional<Result<QByteArray>> body;
        auto request = client->readUserTimeline(40, [&](Result<QByteArray> b) { body = std::move(b); });
        runEventsUntil([&] { return body.has_value(); });
        return body;
    }

    TwitterTestServer server { { credentials.consumerSecret.toUtf8(), credentials.tokenSecret.toUtf8() } };
    CountingNetworkAccess network;
    NetworkActivity activity;
    std::unique_ptr<RestTwitterClient> client = clientFor(server.base().toString());
};

QByteArray contentOf(const TwitterTestServer::Request& request, const QByteArray& name)
{
    for (const auto& part : request.parts)
        if (part.name == name)
            return part.content;
    return "(missing)";
}

TEST_F(RestTwitterClientTest, PostCarriesItsFourFieldsSignedInTheHeader)
{
    server.setAnswer(postPath, { 200, "{}" });
    const QString title = QStringLiteral(u"قصتي & comic + 100% ~ \"جزء\" ١/٢ — ").repeated(3).left(50);
    ASSERT_EQ(title.size(), 50);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\0') + "\r\n--\r\n";

    EXPECT_EQ(post(title, png), Outcome::Completed);
    ASSERT_EQ(server.requests().size(), 1);
    const TwitterTestServer::Request& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, postPath);
    EXPECT_TRUE(request.rawQuery.isEmpty());
    EXPECT_TRUE(request.signatureValid);
    EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));

    QByteArrayList names;
    for (const auto& [name, value] : request.authorization)
        names.append(name);
    EXPECT_EQ(names,
        QByteArrayList({ "oauth_consumer_key", "oauth_nonce", "oauth_signature", "oauth_signature_method",
            "oauth_timestamp", "oauth_token", "oauth_version" }));
    EXPECT_EQ(request.oauth("oauth_consumer_key"), credentials.consumerKey.toUtf8());
    EXPECT_EQ(request.oauth("oauth_token"), credentials.token.toUtf8());
    EXPECT_EQ(request.oauth("oauth_signature_method"), "HMAC-SHA1");
    EXPECT_EQ(request.oauth("oauth_version"), "1.0");
    EXPECT_EQ(request.oauth("oauth_timestamp"), QByteArray::number(pinnedTime));

    ASSERT_EQ(request.parts.size(), 4);
    EXPECT_EQ(QString::fromUtf8(contentOf(request, "status")), title);
    EXPECT_EQ(contentOf(request, "media[]"), png);
    EXPECT_EQ(contentOf(request, "possibly_sensitive"), "false");
    EXPECT_EQ(contentOf(request, "display_coordinates"), "false");
    for (const auto& part : request.parts)
        EXPECT_EQ(part.headerLines,
            QByteArrayList { "Content-Disposition: form-data; name=\"" + part.name + "\"" });
}

TEST_F(RestTwitterClientTest, EachPostDrawsAFreshNonceAndBoundary)
{
    server.setAnswer(postPath, { 200, "{}" });
    ASSERT_TRUE(post(QStringLiteral("one"), "png"));
    ASSERT_TRUE(post(QStringLiteral("two"), "png"));
    ASSERT_EQ(server.requests().size(), 2);
    const auto& [first, second] = std::pair(server.requests()[0], server.requests()[1]);
    EXPECT_GE(first.oauth("oauth_nonce").size(), 32);
    EXPECT_NE(first.oauth("oauth_nonce"), second.oauth("oauth_nonce"));
    EXPECT_NE(first.headers.value("content-type"), second.headers.value("content-type"));
    EXPECT_TRUE(second.signatureValid);
}

TEST_F(RestTwitterClientTest, PostOutcomeFollowsTheStatus)
{
    const std::pair<int, Outcome> cases[] { { 200, Outcome::Completed }, { 201, Outcome::Completed },
        { 302, Outcome::Completed }, { 400, Outcome::ClientError }, { 403, Outcome::ClientError },
        { 499, Outcome::ClientError }, { 500, Outcome::Failed }, { 503, Outcome::Failed } };
    for (const auto& [status, expected] : cases) {
        server.setAnswer(postPath, { status, "{\"errors\":[]}" });
        EXPECT_EQ(post(QStringLiteral("t"), "png"), expected) << status;
    }
}

TEST_F(RestTwitterClientTest, PostToNoServerFails)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    client = clientFor(address);
    EXPECT_EQ(post(QStringLiteral("t"), "png"), Outcome::Failed);
    EXPECT_EQ(activity.inFlight(), 0);
}

// The upload's own timer gives up on a silent server; until then nothing is reported, and once
// the request is dropped the connection goes and nothing ever is.
TEST_F(RestTwitterClientTest, UnansweredPostReportsNothingAndDroppingAbortsIt)
{
    server.setAnswer(postPath, answeredIn(Manner::Never));
    int calls = 0;
    auto request = client->postStatusWithMedia(QStringLiteral("t"), "png", [&](Outcome) { ++calls; });
    ASSERT_TRUE(runEventsUntil([&] { return server.requests().size() == 1; }));
    runEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(activity.inFlight(), 1);

    request.reset();
    EXPECT_EQ(activity.inFlight(), 0);
    EXPECT_TRUE(runEventsUntil([&] { return server.openConnections() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(RestTwitterClientTest, TimelineQueryIsSortedSignedAndEndsWithTheSignature)
{
    server.setAnswer(timelinePath, { 200, timeline });
    const auto body = readTimeline();
    ASSERT_TRUE(body && body->ok());
    EXPECT_EQ(body->value(), timeline);

    ASSERT_EQ(server.requests().size(), 1);
    const TwitterTestServer::Request& request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, timelinePath);
    EXPECT_FALSE(request.headers.contains("authorization"));
    EXPECT_TRUE(request.signatureValid);
    QByteArrayList names;
    for (const auto& [name, value] : request.query)
        names.append(name);
    EXPECT_EQ(names,
        QByteArrayList({ "contributor_details", "count", "exclude_replies", "include_rts",
            "oauth_consumer_key", "oauth_nonce", "oauth_signature_method", "oauth_timestamp", "oauth_token",
            "oauth_version", "oauth_signature" }));
    EXPECT_EQ(request.oauth("count"), "40");
    EXPECT_EQ(request.oauth("exclude_replies"), "false");
    EXPECT_EQ(request.oauth("contributor_details"), "false");
    EXPECT_EQ(request.oauth("include_rts"), "true");
    EXPECT_EQ(request.oauth("oauth_timestamp"), QByteArray::number(pinnedTime));
    // The signature's base64 is sent percent-encoded, not as raw '+', '/' or '='.
    const QByteArray sent = request.rawQuery.mid(request.rawQuery.indexOf("oauth_signature=") + 16);
    EXPECT_EQ(sent, request.oauth("oauth_signature").toPercentEncoding());
}

TEST_F(RestTwitterClientTest, TimelineAnsweredSlowlyArrivesWhole)
{
    server.setAnswer(timelinePath, answeredIn(Manner::Slowly, timeline));
    const auto body = readTimeline();
    ASSERT_TRUE(body && body->ok());
    EXPECT_EQ(body->value(), timeline);
}

TEST_F(RestTwitterClientTest, TimelineErrorsAndOversizedBodiesAreRefused)
{
    const QByteArray tooLarge(RestTwitterClient::maxTimelineBytes + 1, ' ');
    const std::tuple<const char*, TwitterTestServer::Answer, Error::Code> cases[] {
        { "unauthorised", { 401, "{\"errors\":[]}" }, Error::Code::ReadFailed },
        { "not found", { 404, "{}" }, Error::Code::ReadFailed },
        { "server error", { 500, timeline }, Error::Code::ReadFailed },
        { "declared too large", { 200, tooLarge }, Error::Code::TooLarge },
        { "exactly at the limit", { 200, tooLarge.left(RestTwitterClient::maxTimelineBytes) },
            Error::Code {} },
    };
    for (const auto& [name, answer, code] : cases) {
        server.setAnswer(timelinePath, answer);
        const auto body = readTimeline();
        ASSERT_TRUE(body) << name;
        EXPECT_EQ(body->ok(), code == Error::Code {}) << name;
        if (!body->ok()) {
            EXPECT_EQ(body->error().code, code) << name;
        }
    }
}

// Without a length to go by, the client counts what arrives and hangs up once it is over.
TEST_F(RestTwitterClientTest, EndlessTimelineIsCutOffOnceOverTheLimit)
{
    server.setAnswer(timelinePath, answeredIn(Manner::Endless));
    const auto body = readTimeline();
    ASSERT_TRUE(body && !body->ok());
    EXPECT_EQ(body->error().code, Error::Code::TooLarge);
    EXPECT_TRUE(runEventsUntil([&] { return server.openConnections() == 0; }));
    EXPECT_LT(server.endlessBytesSent(), 8 * RestTwitterClient::maxTimelineBytes);
}

// While the client's thread is busy and reads nothing, the transfer waits: a peer pushing an endless
// timeline gets no further than the reply's small buffer and the sockets' own. Read, it is cut off
// at the limit.
TEST_F(RestTwitterClientTest, AnEndlessTimelineWaitsForABusyClientAndIsCutOffAtTheLimit)
{
    HostileServer hostile(HostileServer::Manner::Endless);
    client = clientFor(hostile.address({}).toString());
    std::optional<Result<QByteArray>> body;
    auto request = client->readUserTimeline(40, [&](Result<QByteArray> b) { body = std::move(b); });
    ASSERT_TRUE(hostile.waitUntilTheClientStopsReading(std::chrono::seconds(20)));
    EXPECT_LT(hostile.bytesSent(), 16 << 20);
    ASSERT_TRUE(runEventsUntil([&] { return body.has_value(); }));
    ASSERT_FALSE(body->ok());
    EXPECT_EQ(body->error().code, Error::Code::TooLarge);
}

// A connection reset in the middle of the body fails the read at once: it is not sent again to a
// peer that then says nothing until the stall limit.
TEST_F(RestTwitterClientTest, AConnectionResetMidBodyFailsTheReadAtOnce)
{
    HostileServer hostile(HostileServer::Manner::ResetMidBody);
    client = clientFor(hostile.address({}).toString());
    const auto body = readTimeline();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->ok());
    EXPECT_EQ(hostile.connections(), 1);
}

// Credentials travel only to https addresses, or to the loopback host in plain http; any other
// address fails later, as any failure does, without a connection.
TEST_F(RestTwitterClientTest, RefusedAddressesFailWithoutAConnection)
{
    for (const char* base : { "http://api.twitter.com", "http://192.168.1.10:8080", "ftp://127.0.0.1",
             "file:///tmp", "https://user:pass@api.twitter.com", "not an address" }) {
        client = clientFor(QString::fromLatin1(base));
        std::optional<Outcome> outcome;
        std::optional<Result<QByteArray>> body;
        auto postRequest
            = client->postStatusWithMedia(QStringLiteral("t"), "png", [&](Outcome o) { outcome = o; });
        auto readRequest = client->readUserTimeline(40, [&](Result<QByteArray> b) { body = std::move(b); });
        EXPECT_FALSE(outcome || body) << base; // never inside the call
        ASSERT_TRUE(runEventsUntil([&] { return outcome && body; })) << base;
        EXPECT_EQ(outcome, Outcome::Failed) << base;
        EXPECT_FALSE(body->ok()) << base;
    }
    EXPECT_TRUE(network.opened.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

// The request goes to a dead local proxy, so nothing leaves the machine.
TEST_F(RestTwitterClientTest, EmptyApiBaseMeansTwitter)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    network.setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closed.serverPort()));
    closed.close();
    client = clientFor({});
    auto request = client->readUserTimeline(40, [](Result<QByteArray>) {});
    ASSERT_EQ(network.opened.size(), 1);
    EXPECT_EQ(network.opened[0].toString(QUrl::RemoveQuery),
        "https://api.twitter.com/1.1/statuses/user_timeline.json");
}

TEST_F(RestTwitterClientTest, FactoryMakesClientsOnlyWithAllFourCredentials)
{
    Settings settings;
    settings.setValue(Settings::Key::TwitterApiBase, server.base().toString());
    const Settings::Key keys[] { Settings::Key::TwitterConsumerKey, Settings::Key::TwitterConsumerSecret,
        Settings::Key::TwitterAccessToken, Settings::Key::TwitterAccessTokenSecret };
    for (const Settings::Key key : keys) {
        EXPECT_EQ(RestTwitterClient::factory(network, activity, settings)(), nullptr)
            << Settings::name(key).toStdString();
        settings.setValue(key, QStringLiteral("set"));
    }
    const auto made = RestTwitterClient::factory(network, activity, settings)();
    ASSERT_NE(made, nullptr);

    server.setAnswer(timelinePath, { 200, timeline });
    std::optional<Result<std::vector<CommunityComic>>> comics;
    auto request
        = made->readComics(40, [&](Result<std::vector<CommunityComic>> c) { comics = std::move(c); });
    ASSERT_TRUE(runEventsUntil([&] { return comics.has_value(); }));
    // Sent to the settings' API address, and read as the timeline it is.
    ASSERT_TRUE(comics->ok());
    EXPECT_EQ(comics->value(),
        (std::vector<CommunityComic> { { QStringLiteral("https://pbs.twimg.com/media/a.png"),
            QString::fromUtf8("\u0642\u0637\u0629 ") } }));
}

} // namespace
} // namespace ink
