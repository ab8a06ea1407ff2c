/*
 * Feeds JSON bodies to TimelineReader::read and compares the comics that come back, address and
 * title, in order. The helpers build tweets by joining strings, so a table row can state a whole
 * timeline briefly. A well-formed array, even an empty one, must succeed; the bodies that are not
 * one must come back as BadData.
 */
#include "platform/TimelineReader.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// A tweet as the timeline gives it: its picture under both its entities and its extended entities.
QByteArray tweet(const QByteArray& text, const QByteArray& picture)
{
    const QByteArray media = R"({"media":[{"media_url_https":")" + picture + R"("}]})";
    return R"({"text":")" + text + R"(","entities":)" + media + R"(,"extended_entities":)" + media + "}";
}

// The media list is there but empty, so the tweet must give no comic.
QByteArray textOnly(const QByteArray& text)
{
    return R"({"text":")" + text + R"(","entities":{"hashtags":[],"media":[]}})";
}

const QByteArray a = "https://pbs.twimg.com/media/a.png";
const QByteArray b = "https://pbs.twimg.com/media/b.png";
const QByteArray c = "https://pbs.twimg.com/media/c.png";

// The comics are listed in the order expected: tweet by tweet, and within a tweet the pictures of
// its extended entities before those of its entities.
struct Case {
    const char* name;
    QByteArray body;
    std::vector<CommunityComic> comics;
};

TEST(TimelineReader, EveryPictureOfATweetGivesItsAddressWithTheTextBeforeItsLink)
{
    const Case cases[] = {
        { "three tweets",
            "[" + tweet("first https://t.co/1", a) + "," + tweet("second https://t.co/2", b) + ","
                + tweet("third https://t.co/3", c) + "]",
            { { a, "first " }, { b, "second " }, { c, "third " } } },
        { "escaped Arabic", "[" + tweet(R"(\u0627 \u0628 https://t.co/1)", a) + "]",
            { { a, QString::fromUtf8("\u0627 \u0628 ") } } },
        { "a Latin word before the escapes", "[" + tweet(R"(Hello \u0627\u0628 https://t.co/1)", a) + "]",
            { { a, QString::fromUtf8("Hello \u0627\u0628 ") } } },
        { "a comma inside the title", "[" + tweet("one, two https://t.co/1", a) + "]",
            { { a, "one, two " } } },
        { "a tweet without a picture",
            "[" + tweet("first https://t.co/1", a) + "," + textOnly("just words") + ","
                + tweet("third https://t.co/3", c) + "]",
            { { a, "first " }, { c, "third " } } },
        { "a surrogate pair", "[" + tweet(R"(\ud83d\ude00 https://t.co/1)", a) + "]",
            { { a, QString::fromUtf8("\U0001F600 ") } } },
        { "the same picture three times",
            "[" + tweet("one https://t.co/1", a) + "," + tweet("two https://t.co/2", a) + ","
                + tweet("three https://t.co/3", a) + "]",
            { { a, "one " } } },
        { "no link: the whole text", "[" + tweet("no link here", a) + "]", { { a, "no link here" } } },
        { "full_text when there is no text",
            R"([{"full_text":"long one https://t.co/1","entities":{"media":[{"media_url_https":")" + a
                + R"("}]}}])",
            { { a, "long one " } } },
        { "extended entities first",
            R"([{"text":"t","entities":{"media":[{"media_url_https":")" + b
                + R"("}]},"extended_entities":{"media":[{"media_url_https":")" + a + R"("}]}}])",
            { { a, "t" }, { b, "t" } } },
        { "every picture of a tweet, each with its title",
            R"([{"text":"three https://t.co/1","entities":{"media":[{"media_url_https":")" + a
                + R"("}]},"extended_entities":{"media":[{"media_url_https":")" + a
                + R"("},{"media_url_https":")" + b + R"("},{"media_url_https":")" + c + R"("}]}},)"
                + tweet("next https://t.co/2", "https://pbs.twimg.com/media/d.png") + "]",
            { { a, "three " }, { b, "three " }, { c, "three " },
                { "https://pbs.twimg.com/media/d.png", "next " } } },
        { "addresses the loader refuses",
            "[" + tweet("plain", "http://pbs.twimg.com/media/a.png") + ","
                + tweet("file", "file:///etc/passwd") + "," + tweet("local", "http://127.0.0.1:8080/a.png")
                + "]",
            { { "http://127.0.0.1:8080/a.png", "local" } } },
        { "an empty timeline", "[]", {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto comics = TimelineReader::read(test.body);
        ASSERT_TRUE(comics.ok());
        // Stops at a wrong count, so that the loop does not index past the end of the result.
        ASSERT_EQ(comics->size(), test.comics.size());
        for (std::size_t i = 0; i < test.comics.size(); ++i) {
            EXPECT_EQ((*comics)[i].address, test.comics[i].address);
            EXPECT_EQ((*comics)[i].title, test.comics[i].title);
        }
    }
}

TEST(TimelineReader, ABodyThatIsNotAJsonArrayGivesNoComics)
{
    // In turn: an array without its closing bracket, valid JSON that is an object, no JSON at all,
    // and an empty body. The last differs from [], which is a timeline with no comics.
    for (const QByteArray& body : { QByteArray("[" + tweet("cut short", a)), QByteArray(R"({"errors":[]})"),
             QByteArray("<html>Over capacity</html>"), QByteArray() }) {
        SCOPED_TRACE(body.toStdString());
        const auto comics = TimelineReader::read(body);
        ASSERT_FALSE(comics.ok());
        EXPECT_EQ(comics.error().code, Error::Code::BadData);
    }
}

} // namespace
} // namespace ink
