/*
 * Sends a table of broken requests to one relay and checks that each gets its own status and error
 * code, stores nothing and leaves the relay serving. Each group function turns a good post into
 * cases, mostly by breaking one thing and keeping the rest valid, so that the expected code can
 * only come from that fault. A case holds a function that is run later with the test's install and
 * port. Cases the HTTP client could not send go out as raw bytes, and two tests cover replays and
 * the store afterwards.
 */
#include "support/RawHttp.h"
#include "support/RelayFixture.h"
#include "support/TestPictures.h"

#include <functional>

namespace inkvale::relay::test {

namespace {

// What came back, in a form two answers can be compared by: status 0 means there was no answer,
// which matches no expected refusal.
struct Refusal {
    int status;
    std::string code;
};

// One malformed request: what it is, how to send it, and the refusal it must get.
struct MalformedCase {
    using Send = std::function<Refusal(TestInstall& install, std::uint16_t port)>;
    std::string name;
    Send send;
    Refusal expected;
};

Refusal outcome(const httplib::Result& result)
{
    return { result ? result->status : 0, RelayFixture::errorCode(result) };
}

// Parses without exceptions: a body that is not JSON gives a discarded value, which is no object,
// so the code stays empty and the comparison fails instead of the test breaking off.
Refusal raw(std::uint16_t port, const std::string& bytes)
{
    const auto answer = RawHttp::exchange(port, bytes);
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    return { answer.status,
        body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "" };
}

Refusal postForm(TestInstall& install, const std::vector<std::pair<std::string, std::string>>& fields)
{
    const auto [body, type] = TestInstall::form(fields);
    return outcome(install.postBody(body, type));
}

Refusal postPicture(TestInstall& install, const std::string& png)
{
    return postForm(install, { { "title", "t" }, { "picture", png } });
}

// Sends the signature as it is given and does not sign again, so a case can pair it with another
// body or send the same one twice.
Refusal postSignedBy(TestInstall& install, const TestInstall::Signed& signature, const std::string& body,
    const std::string& type)
{
    return outcome(install.client().Post("/v1/comics", install.headers(signature), body, type.c_str()));
}

// The body of a good post, with a fixed boundary so that broken variants of it can be written.
struct GoodPost {
    // The case groups unpack these members by position as png, goodBody, goodType and boundary, so
    // their order and number must match those bindings. The picture is ready before the
    // constructor body uses it.
    std::string png = TestPictures::png();
    std::string body;
    std::string type;
    // The delimiter as it stands in the body, with two leading dashes; the content type names the
    // boundary without them.
    std::string boundary = std::string("--") + TestInstall::fixedBoundary;

    GoodPost()
    {
        std::tie(body, type)
            = TestInstall::form({ { "title", "t" }, { "picture", png } }, TestInstall::fixedBoundary);
    }

    // A fresh good form posted under another content type.
    MalformedCase::Send typed(std::string contentType) const
    {
        // The picture and type are copied into the function, because it runs after malformedCases
        // has returned and its GoodPost is gone. Only the form's body is used; its own content
        // type is dropped.
        return [picture = png, contentType](TestInstall& install, std::uint16_t) {
            return outcome(
                install.postBody(TestInstall::form({ { "picture", picture } }).first, contentType));
        };
    }
    MalformedCase::Send withBody(std::string broken) const
    {
        return [broken, contentType = type](TestInstall& install, std::uint16_t) {
            return outcome(install.postBody(broken, contentType));
        };
    }
    // The good post, its signature changed by `change`.
    template <class Change> MalformedCase::Send signedAs(Change change) const
    {
        // The signature is first made properly for the good body, then changed in place, while the
        // body sent stays the good one.
        return [change, goodBody = body, goodType = type](TestInstall& install, std::uint16_t) {
            auto signature = install.sign("POST", "/v1/comics", goodBody);
            change(install, signature);
            return postSignedBy(install, signature, goodBody, goodType);
        };
    }
};

// The good picture part, then a part named by `quotedName` as it stands in its header.
std::string withExtraPart(const GoodPost& good, const std::string& quotedName)
{
    // The header stops at name= because the caller supplies the quotes too, which lets escapes and
    // control bytes stand in the name exactly as written.
    const std::string disposition = "\r\nContent-Disposition: form-data; name=";
    return good.boundary + disposition + "\"picture\"\r\n\r\n" + good.png + "\r\n" + good.boundary
        + disposition + quotedName + "\r\n\r\nx\r\n" + good.boundary + "--\r\n";
}

// The multipart form.
std::vector<MalformedCase> formCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    // NoClosingDelimiter cuts the body at its last delimiter, so the final part never ends.
    // BareLineFeeds keeps the structure but not the CRLF line ends. The name with a NUL gives its
    // length, 5, because the string would otherwise stop at the NUL.
    return {
        { "NoBoundary", good.typed("multipart/form-data"), { 400, "bad_form" } },
        { "NotMultipart", good.typed("application/json"), { 400, "bad_form" } },
        { "OtherBoundary", good.typed("multipart/form-data; boundary=other"), { 400, "bad_form" } },
        { "NoClosingDelimiter", good.withBody(goodBody.substr(0, goodBody.rfind(boundary))),
            { 400, "bad_form" } },
        { "BareLineFeeds",
            good.withBody(boundary + "\nContent-Disposition: form-data; name=\"picture\"\n\n" + png + "\n"
                + boundary + "--\n"),
            { 400, "bad_form" } },
        { "PartWithoutName",
            good.withBody(
                boundary + "\r\nContent-Disposition: form-data\r\n\r\n" + png + "\r\n" + boundary + "--\r\n"),
            { 400, "bad_form" } },
        { "PictureTwice",
            [png](TestInstall& i, std::uint16_t) {
                return postForm(i, { { "picture", png }, { "picture", png } });
            },
            { 400, "bad_form" } },
        { "NoPicture",
            [](TestInstall& i, std::uint16_t) {
                return postForm(i, { { "title", "no picture" } });
            },
            { 400, "bad_form" } },
        { "EmptyBody", good.withBody(""), { 400, "bad_form" } },
        { "NameWithAnEscapedCarriageReturn", good.withBody(withExtraPart(good, "\"a\\\rb\"")),
            { 400, "bad_form" } },
        { "NameWithAControlCharacter", good.withBody(withExtraPart(good, std::string("\"a\0b\"", 5))),
            { 400, "bad_form" } },
    };
}

// The title.
std::vector<MalformedCase> titleCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    return {
        { "TitleOf51Characters",
            [png](TestInstall& i, std::uint16_t) {
                return postForm(i, { { "title", std::string(51, 'a') }, { "picture", png } });
            },
            { 400, "bad_title" } },
        { "TitleOf26Emoji",
            [png](TestInstall& i, std::uint16_t) {
                std::string t;
                // Each emoji is one code point but two UTF-16 units and four bytes. The 26 make 52
                // units, so counting code points would let this title pass where 51 letters fail.
                for (int n = 0; n < 26; ++n)
                    t += "\xF0\x9F\x98\x80";
                return postForm(i, { { "title", t }, { "picture", png } });
            },
            { 400, "bad_title" } },
        { "TitleNotUtf8",
            [png](TestInstall& i, std::uint16_t) {
                // E9 is an accented letter in Latin-1, but in UTF-8 it opens a three-byte sequence
                // that never follows here.
                return postForm(i, { { "title", "caf\xE9" }, { "picture", png } });
            },
            { 400, "bad_title" } },
        { "TitleOverlongUtf8",
            [png](TestInstall& i, std::uint16_t) {
                // An overlong two-byte form of the slash, which UTF-8 forbids although its bits
                // decode to a character.
                return postForm(i, { { "title", "\xC0\xAF" }, { "picture", png } });
            },
            { 400, "bad_title" } },
        { "TitleWithNewline",
            [png](TestInstall& i, std::uint16_t) {
                return postForm(i, { { "title", "two\nlines" }, { "picture", png } });
            },
            { 400, "bad_title" } },
        { "TitleWithNul",
            [png](TestInstall& i, std::uint16_t) {
                return postForm(i, { { "title", std::string("a\0b", 3) }, { "picture", png } });
            },
            { 400, "bad_title" } },
    };
}

// The picture.
std::vector<MalformedCase> pictureCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    // The form is sound in these cases, so the status is 422 and not 400. Bytes that cannot be
    // read as a PNG give bad_picture; other dimensions give wrong_size, even the accepted 600 by
    // 880 turned on its side.
    return {
        { "PictureNotPng",
            [](TestInstall& i, std::uint16_t) { return postPicture(i, "GIF89a not a png at all"); },
            { 422, "bad_picture" } },
        { "PictureTruncated",
            [png](TestInstall& i, std::uint16_t) { return postPicture(i, png.substr(0, png.size() / 2)); },
            { 422, "bad_picture" } },
        { "PictureChunkClaimsGigabytes",
            [](TestInstall& i, std::uint16_t) {
                // The first 16 bytes are the PNG signature, a chunk length of 2147483647 and the
                // type IHDR. Only 64 bytes follow, so the length must not be believed.
                return postPicture(
                    i, std::string("\x89PNG\r\n\x1a\n\x7f\xff\xff\xffIHDR", 16) + std::string(64, '\0'));
            },
            { 422, "bad_picture" } },
        { "PictureBomb20000Square",
            [](TestInstall& i, std::uint16_t) { return postPicture(i, TestPictures::claimed(20000, 20000)); },
            { 422, "wrong_size" } },
        { "Picture100000By1",
            [](TestInstall& i, std::uint16_t) { return postPicture(i, TestPictures::png(100000, 1)); },
            { 422, "wrong_size" } },
        { "Picture880By600",
            [](TestInstall& i, std::uint16_t) { return postPicture(i, TestPictures::png(880, 600)); },
            { 422, "wrong_size" } },
    };
}

// The signature headers.
std::vector<MalformedCase> signatureCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    // Missing or misshapen headers count as unsigned. The later cases are well formed and must get
    // further, to the install lookup, the signature check, the clock check or the replay check.
    return {
        { "Unsigned",
            [goodBody, goodType](TestInstall& i, std::uint16_t) {
                return outcome(i.client().Post("/v1/comics", goodBody, goodType.c_str()));
            },
            { 401, "unsigned" } },
        { "SignatureNotBase64", good.signedAs([](TestInstall&, TestInstall::Signed& s) {
             s.signature = "***" + s.signature.substr(3);
         }),
            { 401, "unsigned" } },
        { "SignatureWithAByteOutsideBase64",
            good.signedAs([](TestInstall&, TestInstall::Signed& s) { s.signature[10] = '\xC7'; }),
            { 401, "unsigned" } },
        { "SignatureTooShort", good.signedAs([](TestInstall&, TestInstall::Signed& s) {
             // Still valid base64, but 44 characters decode to 33 bytes where an Ed25519 signature
             // has 64.
             s.signature = s.signature.substr(0, 44);
         }),
            { 401, "unsigned" } },
        { "TimeNotANumber", good.signedAs([](TestInstall&, TestInstall::Signed& s) { s.time = "12e9"; }),
            { 401, "unsigned" } },
        { "InstallIdMalformed",
            good.signedAs([](TestInstall&, TestInstall::Signed& s) { s.install = "' OR ''='"; }),
            { 401, "unsigned" } },
        { "UnknownInstall",
            good.signedAs([](TestInstall&, TestInstall::Signed& s) { s.install = std::string(32, 'a'); }),
            { 401, "unknown_install" } },
        { "SignedByAnotherKey", good.signedAs([goodBody](TestInstall& i, TestInstall::Signed& s) {
             // Port 0 will do, since this install only signs and never connects. Putting the known
             // id back makes the relay check the signature against the wrong key.
             TestInstall other(0);
             s = other.sign("POST", "/v1/comics", goodBody);
             s.install = i.id();
         }),
            { 401, "bad_signature" } },
        { "SignatureOverAnotherBody", good.signedAs([](TestInstall& i, TestInstall::Signed& s) {
             s = i.sign("POST", "/v1/comics", "another body");
         }),
            { 401, "bad_signature" } },
        { "SignatureOverAnotherPath", good.signedAs([goodBody](TestInstall& i, TestInstall::Signed& s) {
             s = i.sign("POST", "/v1/installs", goodBody);
         }),
            { 401, "bad_signature" } },
        { "SignatureOverAnotherTime", good.signedAs([](TestInstall&, TestInstall::Signed& s) {
             // One second is well within the allowed skew, so the refusal has to come from the
             // time being part of what is signed.
             s.time = std::to_string(std::stoll(s.time) + 1);
         }),
            { 401, "bad_signature" } },
        { "TimeSixMinutesAhead", good.signedAs([goodBody](TestInstall& i, TestInstall::Signed& s) {
             // Signed for the shifted time, so the signature itself is valid and only the clock
             // can be at fault: 360 seconds is beyond what the relay allows.
             s = i.sign("POST", "/v1/comics", goodBody, TestInstall::now() + 360);
         }),
            { 401, "clock_skew" } },
        { "TimeSixMinutesBehind", good.signedAs([goodBody](TestInstall& i, TestInstall::Signed& s) {
             s = i.sign("POST", "/v1/comics", goodBody, TestInstall::now() - 360);
         }),
            { 401, "clock_skew" } },
        { "ReplayOfARefusedPost",
            [](TestInstall& i, std::uint16_t) {
                // The first post is refused for its picture, yet its signature is used up: the
                // second must get 409 and not the picture's refusal again.
                const auto [body, type] = TestInstall::form({ { "picture", "not a png" } });
                const auto signature = i.sign("POST", "/v1/comics", body);
                postSignedBy(i, signature, body, type);
                return postSignedBy(i, signature, body, type);
            },
            { 409, "replayed" } },
    };
}

// The HTTP framing.
std::vector<MalformedCase> framingCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    return {
        { "BodyOver4MiB",
            [](TestInstall& i, std::uint16_t) {
                return postPicture(i, std::string(4 * 1024 * 1024 + 1, 'x'));
            },
            { 413, "too_large" } },
        { "BodyFarOver4MiB",
            [](TestInstall&, std::uint16_t port) {
                // Carries no signature, yet 413 is expected and not 401: the size is judged first.
                return raw(port,
                    "POST /v1/comics HTTP/1.1\r\nHost: x\r\nContent-Length: 9000000\r\n\r\n"
                        + std::string(9000000, 'x'));
            },
            { 413, "too_large" } },
        { "HugeHeader",
            [](TestInstall&, std::uint16_t port) {
                return raw(port,
                    "GET /v1/comics HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(64 * 1024, 'a')
                        + "\r\n\r\n");
            },
            { 431, "headers_too_large" } },
        { "ManyHeaders",
            [](TestInstall&, std::uint16_t port) {
                // No header is large here. The 3000 lines come to 31890 bytes, under half of the
                // HugeHeader case, and must still be refused.
                std::string h;
                for (int n = 0; n < 3000; ++n)
                    h += "X-" + std::to_string(n) + ": v\r\n";
                return raw(port, "GET / HTTP/1.1\r\nHost: x\r\n" + h + "\r\n");
            },
            { 431, "headers_too_large" } },
        { "NotHttp", [](TestInstall&, std::uint16_t port) { return raw(port, "HELLO THERE\r\n\r\n"); },
            { 400, "bad_request" } },
        { "BadContentLength",
            [](TestInstall&, std::uint16_t port) {
                return raw(port, "POST /v1/comics HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n");
            },
            { 400, "bad_request" } },
    };
}

// Registration, the feed, the paths.
std::vector<MalformedCase> registrationAndFeedCases(const GoodPost& good)
{
    [[maybe_unused]] const auto& [png, goodBody, goodType, boundary] = good;
    return {
        { "RegistrationNotJson",
            [](TestInstall& i, std::uint16_t) {
                return outcome(i.client().Post("/v1/installs", "{publicKey:", "application/json"));
            },
            { 400, "bad_key" } },
        { "RegistrationShortKey",
            [](TestInstall& i, std::uint16_t) {
                return outcome(
                    i.client().Post("/v1/installs", "{\"publicKey\":\"AAAA\"}", "application/json"));
            },
            { 400, "bad_key" } },
        { "RegistrationTooLarge",
            [](TestInstall& i, std::uint16_t) {
                // The body is 4112 bytes, far below what a comic may have, so 413 shows that
                // registration has a smaller limit of its own.
                return outcome(i.client().Post("/v1/installs",
                    "{\"publicKey\":\"" + std::string(4096, 'A') + "\"}", "application/json"));
            },
            { 413, "too_large" } },
        { "FeedBeforeNotANumber",
            [](TestInstall& i, std::uint16_t) {
                // Decodes to a value that starts with a valid number, so the whole text has to be
                // parsed, not just its leading digits.
                return outcome(i.client().Get("/v1/comics?before=1%20OR%201=1"));
            },
            { 400, "bad_cursor" } },
        { "FeedLimitOver40",
            [](TestInstall& i, std::uint16_t) { return outcome(i.client().Get("/v1/comics?limit=41")); },
            { 400, "bad_cursor" } },
        { "FeedLimitZero",
            [](TestInstall& i, std::uint16_t) { return outcome(i.client().Get("/v1/comics?limit=0")); },
            { 400, "bad_cursor" } },
        { "FeedBeforeTwice",
            [](TestInstall& i, std::uint16_t) {
                return outcome(i.client().Get("/v1/comics?before=5&before=6"));
            },
            { 400, "bad_cursor" } },
        { "FeedBeforeHuge",
            [](TestInstall& i, std::uint16_t) {
                // Twenty nines do not fit in 64 bits, so the overflow must be refused and not
                // wrapped.
                return outcome(i.client().Get("/v1/comics?before=99999999999999999999"));
            },
            { 400, "bad_cursor" } },
        { "PictureNameNotAnId",
            [](TestInstall& i, std::uint16_t) {
                return outcome(i.client().Get("/v1/pictures/..%2F..%2Frelay.sqlite"));
            },
            { 404, "not_found" } },
        { "ReportOfNoComic",
            [](TestInstall& i, std::uint16_t) {
                // Also unsigned, but an id that is no number makes the path unknown before any
                // signature is asked for.
                return outcome(i.client().Post("/v1/comics/abc/report", "", "text/plain"));
            },
            { 404, "not_found" } },
        { "UnknownPath", [](TestInstall& i, std::uint16_t) { return outcome(i.client().Get("/v2/comics")); },
            { 404, "not_found" } },
        { "WrongMethod",
            [](TestInstall& i, std::uint16_t) { return outcome(i.client().Delete("/v1/comics")); },
            { 405, "method_not_allowed" } },
    };
}

std::vector<MalformedCase> malformedCases()
{
    const GoodPost good;
    std::vector<MalformedCase> all;
    // The list holds function pointers, which must share one type; that is why each group takes
    // the good post, even one that uses none of it.
    for (auto group :
        { formCases, titleCases, pictureCases, signatureCases, framingCases, registrationAndFeedCases })
        for (auto& malformed : group(good))
            all.push_back(std::move(malformed));
    return all;
}

class RelayMalformedTest : public RelayFixture {
protected:
    void SetUp() override { startRelay(); }
};

// One relay and one install go through all the cases in turn, so damage left by one would show in
// those after it.
TEST_F(RelayMalformedTest, EachMalformedRequestIsRefusedWithItsCodeNothingIsStoredAndTheRelayServesOn)
{
    auto install = newInstall();
    for (const auto& malformed : malformedCases()) {
        SCOPED_TRACE(malformed.name);
        // A fresh connection for each case, since a refused request may have left the last one
        // closed.
        install->reconnect(port());
        const Refusal got = malformed.send(*install, port());
        EXPECT_EQ(got.status, malformed.expected.status);
        EXPECT_EQ(got.code, malformed.expected.code);
        EXPECT_EQ(client().Get("/v1/comics")->status, 200) << "the relay still serves";
    }
    EXPECT_TRUE(feed()["comics"].empty());
    // Checked besides the feed, because a picture file left behind without its comic would not be
    // listed there.
    EXPECT_TRUE(m_engine.pictureFiles().empty());
    EXPECT_EQ(install->post("a good post still goes in", TestPictures::png())->status, 201);
}

// Signs once and sends twice. Here the first post is accepted, so a replay let through would show
// as a second comic.
TEST_F(RelayMalformedTest, AReplayOfAnAcceptedPostIsRefusedAndStoresNothingMore)
{
    auto install = newInstall();
    const auto [body, type] = TestInstall::form({ { "title", "once" }, { "picture", TestPictures::png() } });
    const auto signature = install->sign("POST", "/v1/comics", body);
    EXPECT_EQ(postSignedBy(*install, signature, body, type).status, 201);
    const Refusal replay = postSignedBy(*install, signature, body, type);
    EXPECT_EQ(replay.status, 409);
    EXPECT_EQ(replay.code, "replayed");
    EXPECT_EQ(feed()["comics"].size(), 1u);
}

} // namespace

} // namespace inkvale::relay::test
