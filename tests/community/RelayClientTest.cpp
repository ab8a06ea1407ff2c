// The community on the real relay: the client and the gallery talking to an inkvale-relay process on
// 127.0.0.1.
#include "CommunityFixture.h"
#include "RelayPeer.h"
#include "captions/ArabicLine.h"
#include "platform/RelayKey.h"
#include "support/TwitterTestServer.h"

#include <QRegularExpression>

namespace ink {
namespace {

using Outcome = CommunityClient::PostOutcome;
using Refusal = CommunityClient::Refusal;

constexpr QRgb red = 0xFFD03030, green = 0xFF30B040, blue = 0xFF3050D0;

// How often the relay's log holds a request line of that method, path and status.
int logged(const RelayServer& relay, const QString& line)
{
    return int(relay.log().count(
        QRegularExpression(QStringLiteral("(^|\\n)") + QRegularExpression::escape(line) + u' ')));
}

class RelayClientTest : public ::testing::Test, public RelayPeer {
protected:
    explicit RelayClientTest(const QStringList& options = {})
        : RelayPeer(options)
    {
    }
    std::unique_ptr<RelayClient> clientAt(qint64 offsetSeconds)
    {
        return std::make_unique<RelayClient>(network, activity, identity, relay.base().toString(),
            [offsetSeconds] { return QDateTime::currentSecsSinceEpoch() + offsetSeconds; });
    }
};

// A feed read again asks only for what changed since: while nothing did, the relay answers "not
// modified" and the read gives the comics read before; after a post the feed is read whole again.
TEST_F(RelayClientTest, AFeedReadAgainIsOnlySentAgainOnceItChanged)
{
    ASSERT_EQ(post(QStringLiteral("first"), red)->outcome, Outcome::Completed);
    const auto read = [this] {
        std::optional<Result<std::vector<CommunityComic>>> comics;
        const std::unique_ptr<CommunityClient> client = factory()();
        const NetworkRequestPtr request = client->readComics(
            10, [&](Result<std::vector<CommunityComic>> got) { comics = std::move(got); });
        EXPECT_TRUE(runEventsUntil([&] { return comics.has_value(); }));
        return comics.value_or(Error { Error::Code::ReadFailed, QStringLiteral("no answer") });
    };
    const Result<std::vector<CommunityComic>> first = read();
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first->size(), 1);
    const Result<std::vector<CommunityComic>> again = read();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *first);
    EXPECT_EQ(logged(relay, QStringLiteral("GET /v1/comics 304")), 1);

    ASSERT_EQ(post(QStringLiteral("second"), green)->outcome, Outcome::Completed);
    const Result<std::vector<CommunityComic>> changed = read();
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(changed->size(), 2);
    EXPECT_EQ(changed->back(), first->front());
    EXPECT_EQ(logged(relay, QStringLiteral("GET /v1/comics 200")), 2);
}

// The install registers once, at its first post, and signs every post with the same key.
TEST_F(RelayClientTest, TheFirstPostRegistersTheInstallAndEveryPostIsSigned)
{
    ASSERT_TRUE(relay.running());
    for (const QRgb colour : { red, green }) {
        const auto answer = post(QStringLiteral("Rainy day"), colour);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, Outcome::Completed);
    }
    EXPECT_EQ(logged(relay, QStringLiteral("POST /v1/installs 201")), 1);
    EXPECT_EQ(logged(relay, QStringLiteral("POST /v1/comics 201")), 2);
    EXPECT_EQ(activity.inFlight(), 0);
}

struct Refused {
    const char* name;
    QString title;
    QByteArray png;
    qint64 clockOffset;
    Refusal refusal;
};

// The relay's refusals end as client errors; those the user can act on say why.
TEST_F(RelayClientTest, RefusalsAreClientErrorsAndSayWhatTheUserCanMend)
{
    const QByteArray comic = comicPng(red);
    QImage small(300, 440, QImage::Format_RGB32);
    small.fill(blue);
    const Refused cases[] = {
        { "a title over 50 characters", QString(51, u'a'), comic, 0, Refusal::Title },
        { "a control character in the title", QStringLiteral("tab\there"), comic, 0, Refusal::Title },
        { "the device's clock an hour late", QStringLiteral("late"), comic, -3600, Refusal::Clock },
        { "a picture of another size", QStringLiteral("small"), PngWriter::encode(small).value(), 0,
            Refusal::None },
        { "not a picture", QStringLiteral("text"), QByteArray("not a PNG"), 0, Refusal::None },
    };
    for (const Refused& test : cases) {
        SCOPED_TRACE(test.name);
        const auto answer = post(*clientAt(test.clockOffset), test.title, test.png);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, Outcome::ClientError);
        EXPECT_EQ(answer->refusal, test.refusal);
    }
    EXPECT_EQ(logged(relay, QStringLiteral("POST /v1/comics 201")), 0);
}

// An id the relay no longer knows (its store was set up anew) is registered again and the post goes
// through; a relay that cannot be reached fails the post.
TEST_F(RelayClientTest, AnUnknownInstallRegistersAgainAndNoRelayFails)
{
    identity.setInstallId(relay.base().toString(), QString(32, u'0'));
    auto answer = post(QStringLiteral("again"), red);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::Completed);
    EXPECT_EQ(logged(relay, QStringLiteral("POST /v1/comics 401")), 1);
    EXPECT_EQ(logged(relay, QStringLiteral("POST /v1/installs 201")), 1);
    EXPECT_NE(identity.installId(relay.base().toString()), QString(32, u'0'));

    relay.stop();
    answer = post(QStringLiteral("gone"), red);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::Failed);
}

class RelayPostLimitTest : public RelayClientTest {
protected:
    RelayPostLimitTest()
        : RelayClientTest({ QStringLiteral("--posts-per-hour"), QStringLiteral("1") })
    {
    }
};

TEST_F(RelayPostLimitTest, APostOverTheLimitSaysHowLongToWait)
{
    ASSERT_EQ(post(QStringLiteral("one"), red)->outcome, Outcome::Completed);
    const auto answer = post(QStringLiteral("two"), green);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::ClientError);
    EXPECT_EQ(answer->refusal, Refusal::PostLimit);
    EXPECT_GT(answer->retryAfterSeconds, 3500);
    EXPECT_LE(answer->retryAfterSeconds, 3600);
}

// The secret half of the key never leaves the install: a stand-in relay records every byte sent.
TEST(RelayClientSecrecy, OnlyThePublicKeyAndSignaturesAreSent)
{
    TwitterTestServer server;
    server.setAnswer("/v1/installs", { 201, R"({"install":"0123456789abcdef0123456789abcdef"})" });
    server.setAnswer("/v1/comics", { 201, R"({"id":1,"picture":"/v1/pictures/1.png"})" });
    RelayPeer peer;
    RelayClient client(peer.network, peer.activity, peer.identity, server.base().toString());
    const auto answer = peer.post(client, QStringLiteral("secret?"), RelayPeer::comicPng(red));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::Completed);

    const QByteArray seed = peer.identity.key()->seed();
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[0].body.contains(peer.identity.key()->publicKey().toBase64()));
    for (const auto& request : server.requests()) {
        QByteArray sent = request.body;
        for (auto it = request.headers.begin(); it != request.headers.end(); ++it)
            sent += it.key() + ": " + it.value() + "\n";
        for (const QByteArray& form :
            { seed, seed.toHex(), seed.toBase64(), seed.toBase64(QByteArray::Base64UrlEncoding) })
            EXPECT_FALSE(sent.contains(form));
    }
    EXPECT_EQ(server.requests()[1].headers.value("inkvale-install"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(QByteArray::fromBase64(server.requests()[1].headers.value("inkvale-signature")).size(),
        RelayKey::signatureBytes);
}

// The gallery on the relay's feed: paging, the full view and the titles as with the Twitter account.
class RelayGalleryTest : public RelayPeer, public CommunityFixture {
protected:
    RelayGalleryTest()
        : CommunityFixture(NoGallery {})
    {
        makeGallery(factory(), webPictures);
    }
    void reload()
    {
        hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
        ASSERT_TRUE(runEventsUntil([this] { return !places.animation->isVisible(); }));
    }
    QString pictureAddress(int id) const
    {
        return relay.base().toString() + QStringLiteral("/v1/pictures/%1.png").arg(id);
    }
};

TEST_F(RelayGalleryTest, TheRelaysComicsShowNewestFirstWithTheirTitles)
{
    const QString arabic = QString::fromUtf8("قصة المطر");
    ASSERT_EQ(post(QStringLiteral("first"), red)->outcome, Outcome::Completed);
    ASSERT_EQ(post(QStringLiteral("second"), green)->outcome, Outcome::Completed);
    ASSERT_EQ(post(arabic, blue)->outcome, Outcome::Completed);

    reload();
    EXPECT_EQ(
        gallery->comicsArray(), (QStringList { pictureAddress(3), pictureAddress(2), pictureAddress(1) }));
    EXPECT_EQ(
        gallery->textsArray(), (QStringList { arabic, QStringLiteral("second"), QStringLiteral("first") }));
    ASSERT_TRUE(runEventsUntil([this] {
        return places.bitmapGallery1->pixel(10, 10) == blue && places.bitmapGallery2->pixel(10, 10) == green;
    }));

    tap(places.comicPreview1);
    EXPECT_EQ(gallery->title().text(), arabic);
    EXPECT_EQ(places.fullBitmap->pixel(599, 879), blue);
    tap(places.closeComic);

    tap(places.backComicsTwitter); // three comics: the card at once
    EXPECT_TRUE(places.moreOn->isVisible());
    tap(places.moreOn);
    EXPECT_EQ(native.calls().back(), QStringLiteral("open|") + accountPage);
}

TEST_F(RelayGalleryTest, ARelayThatCannotBeReachedGivesTheRetryCard)
{
    relay.stop();
    reload();
    EXPECT_TRUE(gallery->retryCard()->isVisible());
    EXPECT_TRUE(gallery->comicsArray().isEmpty());
}

} // namespace
} // namespace ink
