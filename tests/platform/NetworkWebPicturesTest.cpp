#include "platform/NetworkWebPictures.h"

#include "platform/PngCodec.h"
#include "platform/WebAddressRule.h"
#include "support/CountingNetworkAccess.h"
#include "support/EventLoopWait.h"
#include "support/TwitterTestServer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace ink {
namespace {

using Manner = TwitterTestServer::Manner;

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TwitterTestServer::Answer picture(QByteArray bytes, const QByteArray& type, Manner manner = Manner::Whole)
{
    return { 200, std::move(bytes), type, manner };
}

class NetworkWebPicturesTest : public ::testing::Test {
protected:
    // Turns the asynchronous load into a blocking one by running events until the completion has
    // stored its result. An empty optional means that no completion came while waiting, which
    // differs from a completion that carries an error, so callers test the optional before they
    // look inside it.
    std::optional<Result<QImage>> load(const QString& path)
    {
        std::optional<Result<QImage>> result;
        // The request is kept in a local until the wait is over: dropped here, it would cancel the
        // load and the completion would never run.
        auto request = pictures.load(server.address(path), [&](Result<QImage> r) { result = std::move(r); });
        runEventsUntil([&] { return result.has_value(); });
        return result;
    }

    TwitterTestServer server;
    CountingNetworkAccess network;
    NetworkActivity activity;
    PngCodec codec;
    // Declared last because it is built from the three members above, and so it is also destroyed
    // before them.
    NetworkWebPictures pictures { network, activity, codec };
};

TEST_F(NetworkWebPicturesTest, DecodesPngAndJpeg)
{
    server.setAnswer("/a.png", picture(encoded(filled(30, 20, Qt::red), "png"), "image/png"));
    server.setAnswer("/b.jpg", picture(encoded(filled(40, 24, Qt::blue), "jpeg"), "image/jpeg"));
    // This body arrives piecemeal, so it decodes only if the loader gathers all of it before
    // decoding.
    server.setAnswer(
        "/slow.png", picture(encoded(filled(3, 2, Qt::green), "png"), "image/png", Manner::Slowly));

    const auto png = load(QStringLiteral("/a.png"));
    ASSERT_TRUE(png && png->ok());
    EXPECT_EQ(png->value().size(), QSize(30, 20));
    EXPECT_EQ(png->value().pixelColor(5, 5), QColor(Qt::red));

    const auto jpeg = load(QStringLiteral("/b.jpg"));
    ASSERT_TRUE(jpeg && jpeg->ok());
    EXPECT_EQ(jpeg->value().size(), QSize(40, 24));
    // JPEG is lossy, so the colour is only held to be near pure blue, where the PNG above must
    // match exactly.
    const QColor blueish = jpeg->value().pixelColor(20, 12);
    EXPECT_LT(blueish.red(), 16);
    EXPECT_GT(blueish.blue(), 240);

    const auto slow = load(QStringLiteral("/slow.png"));
    ASSERT_TRUE(slow && slow->ok());
    EXPECT_EQ(slow->value().size(), QSize(3, 2));
}

TEST_F(NetworkWebPicturesTest, RefusesWhatIsTooLargeMissingOrNotAPicture)
{
    // One byte past the limit. The bytes are no picture either, so the TooLarge expected below
    // also shows that the size is judged before the content.
    const QByteArray overBytes(WebPictures::maxBytes + 1, '\xFF');
    // Only one side is over the limit, by a single pixel; the other is 2, which keeps the file
    // itself small. The next answer does the same for the height.
    server.setAnswer(
        "/wide.png", picture(encoded(filled(WebPictures::maxSide + 1, 2, Qt::white), "png"), "image/png"));
    server.setAnswer(
        "/tall.jpg", picture(encoded(filled(2, WebPictures::maxSide + 1, Qt::white), "jpeg"), "image/jpeg"));
    server.setAnswer("/heavy.jpg", picture(overBytes, "image/jpeg"));
    server.setAnswer("/endless.jpg", picture({}, "image/jpeg", Manner::Endless));
    server.setAnswer("/gone.png", { 404, "not here", "text/plain" });
    server.setAnswer("/page.png", picture("<html></html>", "text/html"));
    // The first 60 bytes hold the 8-byte signature and the 25-byte header chunk, so the picture's
    // size can still be read although the rest is cut off.
    server.setAnswer("/broken.png", picture(encoded(filled(8, 8, Qt::red), "png").left(60), "image/png"));
    const std::pair<const char*, Error::Code> cases[] { { "/wide.png", Error::Code::TooLarge },
        { "/tall.jpg", Error::Code::TooLarge }, { "/heavy.jpg", Error::Code::TooLarge },
        { "/endless.jpg", Error::Code::TooLarge }, { "/gone.png", Error::Code::ReadFailed },
        { "/page.png", Error::Code::BadData }, { "/broken.png", Error::Code::BadData } };
    for (const auto& [path, code] : cases) {
        const auto result = load(QString::fromLatin1(path));
        ASSERT_TRUE(result) << path;
        ASSERT_FALSE(result->ok()) << path;
        EXPECT_EQ(result->error().code, code) << path;
    }
    // The endless answer has to be broken off while it is still coming in. The server may have
    // sent more than the client had read by then, so the bound is twice the limit and not the
    // limit itself.
    EXPECT_LT(server.endlessBytesSent(), 2 * WebPictures::maxBytes);
}

TEST_F(NetworkWebPicturesTest, OnlyHttpsOrLoopbackAddressesAreContacted)
{
    // Each address fails in its own way: plain http to a public or a private host, a loopback host
    // with the wrong scheme, schemes without a web host, https with no host, and nothing at all.
    for (const char* address : { "http://pbs.twimg.com/media/a.png", "http://10.0.0.1/a.png",
             "ftp://127.0.0.1/a.png", "data:image/png;base64,AAAA", "file:///etc/passwd", "https://", "" }) {
        std::optional<Result<QImage>> result;
        auto request = pictures.load(
            QUrl(QString::fromLatin1(address)), [&](Result<QImage> r) { result = std::move(r); });
        EXPECT_FALSE(result) << address; // never inside load
        ASSERT_TRUE(runEventsUntil([&] { return result.has_value(); })) << address;
        EXPECT_FALSE(result->ok()) << address;
    }
    // Checked after all seven refusals: an address has to be turned down before the network is
    // asked for anything, not after a failed request.
    EXPECT_TRUE(network.opened.isEmpty());
}

// The refused target is an address that would never answer, so following it would show as no
// completion at all. Refusing it is quiet: nothing reaches the log.
TEST_F(NetworkWebPicturesTest, RedirectsAreFollowedOnlyWhereTheRuleAllows)
{
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged.append(message); });
    server.setAnswer("/a.png", picture(encoded(filled(5, 5, Qt::red), "png"), "image/png"));
    server.setAnswer("/here",
        { 302, {}, "text/plain", Manner::Whole, { { "Location", server.address("/a.png").toEncoded() } } });
    server.setAnswer(
        "/away", { 302, {}, "text/plain", Manner::Whole, { { "Location", "http://192.0.2.1/a.png" } } });

    const auto here = load(QStringLiteral("/here"));
    ASSERT_TRUE(here && here->ok());
    EXPECT_EQ(here->value().size(), QSize(5, 5));
    const auto away = load(QStringLiteral("/away"));
    ASSERT_TRUE(away);
    EXPECT_FALSE(away->ok());
    QSet<QByteArray> paths;
    for (const auto& request : server.requests())
        paths.insert(request.path);
    EXPECT_EQ(paths, QSet<QByteArray>({ "/here", "/a.png", "/away" }));
    qInstallMessageHandler(before);
    EXPECT_EQ(logged.join(u'\n').toStdString(), "");
}

// A big picture whose body comes first is delivered first, though the small one behind it is
// decoded sooner.
// The small picture's body comes in while the big one is still being decoded, and its decoding
// ends first; its completion still waits for the big one's.
TEST_F(NetworkWebPicturesTest, CompletionsComeInTheOrderTheBodiesArrived)
{
    QImage big(4000, 4000, QImage::Format_RGB32);
    // The temporary painter is destroyed at the end of this statement, so the painting is finished
    // before the image is encoded.
    QPainter(&big).fillRect(big.rect(), QLinearGradient(0, 0, 4000, 4000));
    server.setAnswer("/big.jpg", picture(encoded(big, "jpeg"), "image/jpeg"));
    server.setAnswer("/small.png", picture(encoded(filled(2, 2, Qt::red), "png"), "image/png"));

    QStringList order;
    auto first = pictures.load(server.address("/big.jpg"), [&](Result<QImage> r) {
        EXPECT_TRUE(r.ok());
        order.append("big");
    });
    // The big body is in once its decoding runs (or, on a quick machine, has already ended).
    ASSERT_TRUE(runEventsUntil([&] { return !codec.waitForDone(0) || !order.isEmpty(); }));
    // Asked for only now, so that the order of arrival is settled by the test and not by chance on
    // the network.
    auto second = pictures.load(server.address("/small.png"), [&](Result<QImage> r) {
        EXPECT_TRUE(r.ok());
        order.append("small");
    });
    ASSERT_TRUE(runEventsUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, QStringList({ "big", "small" }));
}

TEST_F(NetworkWebPicturesTest, DroppedLoadsNeverComplete)
{
    server.setAnswer("/never.png", picture({}, "image/png", Manner::Never));
    server.setAnswer("/a.png", picture(encoded(filled(600, 600, Qt::red), "png"), "image/png"));
    int calls = 0;
    auto waiting = pictures.load(server.address("/never.png"), [&](Result<QImage>) { ++calls; });
    // Waits until the request has reached the server, so that the drop below meets an open
    // connection and not a load that has yet to start.
    ASSERT_TRUE(runEventsUntil([&] { return server.requests().size() == 1; }));
    waiting.reset();
    // Dropping the request must also close its connection, not merely keep the completion from
    // running.
    EXPECT_TRUE(runEventsUntil([&] { return server.openConnections() == 0; }));

    // Dropped once its body is in, while it is being decoded.
    auto decoding = pictures.load(server.address("/a.png"), [&](Result<QImage>) { ++calls; });
    ASSERT_TRUE(runEventsUntil([&] { return activity.inFlight() == 0; }));
    decoding.reset();
    // Lets the decoding finish and then runs events for a while, so that a completion still on its
    // way would be delivered and counted. Without both steps a count of zero would prove nothing.
    ASSERT_TRUE(codec.waitForDone(10000));
    runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 0);
}

TEST(WebAddressRule, AllowsHttpsAndLoopbackHttpOnly)
{
    // Schemes and hosts compare without regard to case, and all of 127.x.x.x counts as loopback,
    // not just 127.0.0.1. Hosts that merely begin with a loopback name, such as
    // localhost.example.com, are refused, as are addresses with a user name or without a host.
    const std::pair<const char*, bool> cases[] { { "https://pbs.twimg.com/media/a.jpg", true },
        { "HTTPS://API.TWITTER.COM", true }, { "http://127.0.0.1:8080/a", true },
        { "http://127.3.4.5/a", true }, { "http://[::1]:9/a", true }, { "http://localhost/a", true },
        { "http://pbs.twimg.com/a.jpg", false }, { "http://192.168.0.2/a", false },
        { "http://127.0.0.1.example.com/a", false }, { "http://localhost.example.com/a", false },
        { "ftp://127.0.0.1/a", false }, { "file:///a", false }, { "https://user@example.com/a", false },
        { "https:///a", false }, { "", false } };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(WebAddressRule::allows(QUrl(QString::fromLatin1(address))), allowed) << address;
}

} // namespace
} // namespace ink
