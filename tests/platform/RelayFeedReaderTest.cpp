#include "platform/RelayFeedReader.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

const QUrl relay(QStringLiteral("https://relay.example"));

struct Case {
    const char* name;
    QByteArray body;
    std::vector<CommunityComic> comics;
};

TEST(RelayFeedReader, EachComicGivesItsPictureOnTheRelayAndItsTitle)
{
    const Case cases[] = {
        { "two comics, newest first",
            R"({"comics":[{"id":12,"title":"Rainy day","picture":"/v1/pictures/12.png","posted":"2027-01-02T13:00:00Z"},)"
            R"({"id":3,"title":"\u0642\u0637\u0629","picture":"/v1/pictures/3.png","posted":"2027-01-01T09:00:00Z"}],"next":2})",
            { { "https://relay.example/v1/pictures/12.png", "Rainy day" },
                { "https://relay.example/v1/pictures/3.png", QString::fromUtf8("\u0642\u0637\u0629") } } },
        { "a picture on another host",
            R"({"comics":[{"title":"cdn","picture":"https://cdn.example/12.png"}]})",
            { { "https://cdn.example/12.png", "cdn" } } },
        { "no title, an empty one",
            R"({"comics":[{"picture":"/v1/pictures/2.png"},{"title":"","picture":"/v1/pictures/1.png"}]})",
            { { "https://relay.example/v1/pictures/2.png", "" },
                { "https://relay.example/v1/pictures/1.png", "" } } },
        { "pictures the loader refuses or that are missing",
            R"({"comics":[{"title":"plain","picture":"http://cdn.example/1.png"},{"title":"file","picture":"file:///etc/passwd"},)"
            R"({"title":"none"},{"title":"number","picture":7},{"title":"bad","picture":"http://[::1"},)"
            R"({"title":"kept","picture":"/v1/pictures/5.png"}]})",
            { { "https://relay.example/v1/pictures/5.png", "kept" } } },
        { "the last page", R"({"comics":[],"next":null})", {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto comics = RelayFeedReader::read(test.body, relay);
        ASSERT_TRUE(comics.ok());
        EXPECT_EQ(*comics, test.comics);
    }
}

TEST(RelayFeedReader, ABodyThatIsNotAFeedGivesNoComics)
{
    for (const QByteArray& body : { QByteArray(R"({"comics":[)"), QByteArray(R"([{"picture":"/1.png"}])"),
             QByteArray(R"({"error":"bad_cursor","message":"..."})"), QByteArray(R"({"comics":{}})"),
             QByteArray("<html>502</html>"), QByteArray() }) {
        SCOPED_TRACE(body.toStdString());
        const auto comics = RelayFeedReader::read(body, relay);
        ASSERT_FALSE(comics.ok());
        EXPECT_EQ(comics.error().code, Error::Code::BadData);
    }
}

} // namespace
} // namespace ink
