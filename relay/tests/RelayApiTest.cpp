/*
 * Drives a running relay over HTTP and checks what its clients see, from registration and posting
 * to limits, reports and bans. Each fixture test gets a relay from SetUp and may call startRelay
 * again, with other options or to drop the cached feed; stored comics and installs carry over.
 * Installs sign what they send with their own key, while feed() and client() read without one.
 * Moderation commands run beside the relay, so their effect is read back through it.
 */
#include "support/RelayFixture.h"
#include "support/TestPictures.h"

#include <png.h>

namespace inkvale::relay::test {

namespace {

using nlohmann::json;

class RelayApiTest : public RelayFixture {
protected:
    void SetUp() override { startRelay(); }

    // Returns the new comic's id. A wrong status is recorded but does not end the test by itself;
    // a body without an id then makes the read throw, and 0 comes back only when there was no
    // answer.
    long long postOk(TestInstall& install, const std::string& title, std::uint8_t seed = 0)
    {
        const auto result = install.post(title, TestPictures::png(600, 880, seed));
        EXPECT_TRUE(result && result->status == 201) << (result ? result->body : "no answer");
        return result ? json::parse(result->body)["id"].get<long long>() : 0;
    }
};

TEST_F(RelayApiTest, RegisteringAKeyGivesAnIdAndTheSameKeyGetsItBack)
{
    TestInstall install(port());
    const std::string id = install.registerKey();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(install.registerKey(), id);
    TestInstall other(port());
    EXPECT_NE(other.registerKey(), id);
}

// The titles check two rules: outer spaces are trimmed while the inner one stays, and text beyond
// ASCII comes back unchanged.
TEST_F(RelayApiTest, APostedComicIsListedNewestFirstWithItsTitleAndPicture)
{
    auto install = newInstall();
    const long long first = postOk(*install, "  first one  ", 1);
    const long long second = postOk(*install, "مرحبا", 2);

    const json page = feed();
    ASSERT_EQ(page["comics"].size(), 2u);
    EXPECT_EQ(page["comics"][0]["id"], second);
    EXPECT_EQ(page["comics"][0]["title"], "مرحبا");
    EXPECT_EQ(page["comics"][1]["id"], first);
    EXPECT_EQ(page["comics"][1]["title"], "first one");
    EXPECT_EQ(page["comics"][1]["picture"], "/v1/pictures/" + std::to_string(first) + ".png");
    // The time depends on the run, so only its length is compared: 20 characters, whole seconds
    // ending in Z.
    EXPECT_EQ(
        page["comics"][1]["posted"].get<std::string>().size(), std::string("2027-01-02T13:00:00Z").size());
    EXPECT_TRUE(page["next"].is_null());

    const auto picture = client().Get("/v1/pictures/" + std::to_string(first) + ".png");
    ASSERT_TRUE(picture && picture->status == 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_NE(picture->get_header_value("Cache-Control").find("immutable"), std::string::npos);
    EXPECT_EQ(TestPictures::size(picture->body), std::make_pair(600, 880));
}

// Hides text inside the PNG and after its end, two places a plain copy would keep. Storing only
// freshly encoded pixels loses both, and the tEXt chunk with them.
TEST_F(RelayApiTest, ThePictureIsReencodedSoNothingHiddenInItSurvives)
{
    auto install = newInstall();
    const std::string original = TestPictures::png();
    const std::string secret = "meet me at the old mill";
    const auto result = install->post("", TestPictures::withText(original, secret) + "trailing bytes");
    ASSERT_TRUE(result && result->status == 201) << result->body;
    const auto picture = client().Get(json::parse(result->body)["picture"].get<std::string>());
    ASSERT_TRUE(picture && picture->status == 200);
    EXPECT_EQ(picture->body.find(secret), std::string::npos);
    EXPECT_EQ(picture->body.find("tEXt"), std::string::npos);
    EXPECT_EQ(picture->body.find("trailing"), std::string::npos);

    png_image decoded {};
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, picture->body.data(), picture->body.size()));
    decoded.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(decoded));
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, nullptr));
    // Byte 300 is the red of pixel 100 in the first row, at three bytes a pixel.
    EXPECT_EQ(pixels[3 * 100], 100) << "the pixels themselves are kept";
}

// The cursor is the last id shown and is itself left out of the next page, so five comics come as
// two, two and one, and the short page has a null next.
TEST_F(RelayApiTest, TheFeedPagesWithBeforeAndLimitAndNextEndsWithNull)
{
    auto install = newInstall();
    std::vector<long long> ids;
    for (std::uint8_t i = 0; i < 5; ++i)
        ids.push_back(postOk(*install, "comic " + std::to_string(i), i));

    const json first = feed("?limit=2");
    ASSERT_EQ(first["comics"].size(), 2u);
    EXPECT_EQ(first["comics"][0]["id"], ids[4]);
    EXPECT_EQ(first["next"], ids[3]);
    const json second = feed("?before=" + std::to_string(first["next"].get<long long>()) + "&limit=2");
    EXPECT_EQ(second["comics"][0]["id"], ids[2]);
    EXPECT_EQ(second["comics"][1]["id"], ids[1]);
    const json last = feed("?limit=2&before=" + std::to_string(second["next"].get<long long>()));
    ASSERT_EQ(last["comics"].size(), 1u);
    EXPECT_EQ(last["comics"][0]["id"], ids[0]);
    EXPECT_TRUE(last["next"].is_null());
    EXPECT_EQ(feed()["comics"].size(), 5u) << "the default is up to 40";
}

// A tag sent back while nothing has changed gives an empty 304; after a post the same tag must
// miss, although the feed is cached.
TEST_F(RelayApiTest, TheFeedCarriesAnETagAndCacheControlAndAMatchGives304)
{
    auto install = newInstall();
    postOk(*install, "one");
    auto c = client();
    const auto first = c.Get("/v1/comics");
    ASSERT_TRUE(first && first->status == 200);
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(first->get_header_value("Cache-Control").find("max-age"), std::string::npos);

    const auto unchanged = c.Get("/v1/comics", { { "If-None-Match", etag } });
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->status, 304);
    EXPECT_TRUE(unchanged->body.empty());

    postOk(*install, "two", 1);
    const auto changed = c.Get("/v1/comics", { { "If-None-Match", etag } });
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200) << "a new post is a new version of the feed";
    EXPECT_NE(changed->get_header_value("ETag"), etag);
}

// The second startRelay works on the data of the first, so the comic and the install's key must
// come from the store, not from memory.
TEST_F(RelayApiTest, ComicsAndInstallsOutliveARestart)
{
    auto install = newInstall();
    const long long id = postOk(*install, "kept");
    startRelay();
    EXPECT_EQ(feed()["comics"][0]["id"], id);
    install->reconnect(port());
    const auto result = install->post("after", TestPictures::png(600, 880, 9));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201) << "the install is still known";
}

// Each title would break a statement or a page built from raw text. The last post succeeds only if
// the comics and installs tables are still there.
TEST_F(RelayApiTest, TitlesWithSqlAndMarkupAreStoredAsTheTextTheyAre)
{
    auto install = newInstall();
    const std::vector<std::string> titles
        = { "'); DROP TABLE comics; --", "\" OR 1=1 --", "Robert'); DELETE FROM installs;", "<b>&amp;</b>" };
    std::uint8_t seed = 0;
    for (const auto& title : titles)
        postOk(*install, title, seed++);
    const json page = feed();
    ASSERT_EQ(page["comics"].size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(page["comics"][titles.size() - 1 - i]["title"], titles[i]);
    EXPECT_EQ(install->post("still here", TestPictures::png(600, 880, 77))->status, 201);
}

// Four requests reach the relay, so four lines are expected: the registration inside newInstall,
// the post, the feed and the unknown path. Signing alone sends nothing.
TEST_F(RelayApiTest, TheLogHasOneLinePerRequestAndNoSecret)
{
    auto install = newInstall();
    const std::string secret = "picture-bytes-marker";
    const auto signedHeaders = install->sign("POST", "/v1/comics", "x");
    install->post("logged", TestPictures::withText(TestPictures::png(), secret));
    feed("?limit=3");
    client().Get("/nowhere");

    const std::string log = relay().log();
    EXPECT_NE(log.find("POST /v1/installs 201 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /v1/comics 201 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /v1/comics 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /nowhere 404 "), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
    for (const std::string& hidden : { install->publicKeyBase64(), secret, std::string("limit=3"),
             std::string("Inkvale-Signature"), signedHeaders.signature.substr(0, 20) })
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden;
}

// The limit belongs to each install: the third post of one is refused while a new install still
// posts, which makes three comics in the feed.
TEST_F(RelayApiTest, OverThePostLimitIs429WithRetryAfter)
{
    startRelay({ "--posts-per-hour", "2" });
    auto install = newInstall();
    postOk(*install, "a", 1);
    postOk(*install, "b", 2);
    const auto refused = install->post("c", TestPictures::png(600, 880, 3));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(errorCode(refused), "rate_limited");
    const int retry = std::stoi(refused->get_header_value("Retry-After"));
    // The wait is the 3600 second window less the time since the first post, and the test allows
    // just under 100 seconds for that.
    EXPECT_GT(retry, 3500);
    EXPECT_LE(retry, 3600);
    EXPECT_EQ(newInstall()->post("other install", TestPictures::png(600, 880, 4))->status, 201);
    EXPECT_EQ(feed()["comics"].size(), 3u);
}

// Each TestInstall has a new key but the same address, so the fourth is refused. It posts by hand
// to see the status and header.
TEST_F(RelayApiTest, OverTheRegistrationLimitOfAnAddressIs429)
{
    startRelay({ "--registrations-per-hour", "3" });
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(TestInstall(port()).registerKey().empty());
    TestInstall refused(port());
    const auto result = refused.client().Post(
        "/v1/installs", "{\"publicKey\":\"" + refused.publicKeyBase64() + "\"}", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 429);
    EXPECT_FALSE(result->get_header_value("Retry-After").empty());
}

// With one registration an hour per address, each status tells which address was counted. The test
// connects from the trusted proxy's address, so the header's last entry counts: the second call
// ends in an entry already used and is refused.
TEST_F(RelayApiTest, BehindATrustedProxyTheForwardedAddressIsTheClientAndOtherwiseItIsIgnored)
{
    auto registerFrom = [this](const std::string& forwarded) {
        TestInstall install(port());
        return install.client()
            .Post("/v1/installs", { { "X-Forwarded-For", forwarded } },
                "{\"publicKey\":\"" + install.publicKeyBase64() + "\"}", "application/json")
            ->status;
    };
    startRelay({ "--registrations-per-hour", "1", "--trusted-proxy", "127.0.0.1" });
    EXPECT_EQ(registerFrom("198.51.100.7"), 201);
    EXPECT_EQ(registerFrom("203.0.113.9, 198.51.100.7"), 429) << "the proxy's own entry is the last";
    EXPECT_EQ(registerFrom("198.51.100.8"), 201);

    // Now the connection's own address counts. The first half used up only forwarded ones, so one
    // registration is still free and the next is refused despite its new header.
    startRelay({ "--registrations-per-hour", "1" });
    EXPECT_EQ(registerFrom("198.51.100.20"), 201);
    EXPECT_EQ(registerFrom("198.51.100.21"), 429) << "without a trusted proxy the header counts for nothing";
}

// The first install's two reports count as one, so after the next install the count is 2 and both
// comics still show; the third install makes it 3.
TEST_F(RelayApiTest, ThreeDistinctReportsHideAComicUntilItIsShownAgain)
{
    auto poster = newInstall();
    const long long kept = postOk(*poster, "kept", 1);
    const long long reported = postOk(*poster, "reported", 2);
    auto first = newInstall();
    EXPECT_EQ(first->report(reported)->status, 200);
    // Signed for a second earlier, because the same report at the same time would carry the same
    // Ed25519 signature and be refused as a replay.
    EXPECT_EQ(first->report(reported, TestInstall::now() - 1)->status, 200)
        << "a second report of one install counts once";
    EXPECT_EQ(newInstall()->report(reported)->status, 200);
    EXPECT_EQ(feed()["comics"].size(), 2u);
    EXPECT_EQ(newInstall()->report(reported)->status, 200);

    const json page = feed();
    ASSERT_EQ(page["comics"].size(), 1u);
    EXPECT_EQ(page["comics"][0]["id"], kept);
    EXPECT_EQ(client().Get("/v1/pictures/" + std::to_string(reported) + ".png")->status, 404);

    const auto listed = moderate({ "list-reported" });
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find(std::to_string(reported) + "\t3\tyes\treported"), std::string::npos)
        << listed.out;
    EXPECT_EQ(moderate({ "unhide", std::to_string(reported) }).status, 0);
    startRelay(); // another process's moderation shows once the relay's cached feed has expired
    EXPECT_EQ(feed()["comics"].size(), 2u);
    // A fourth install reports, but unhide marked the earlier three reports as reviewed, so the
    // count is only 1.
    EXPECT_EQ(newInstall()->report(reported)->status, 200);
    EXPECT_EQ(feed()["comics"].size(), 2u) << "the reviewed reports do not count again";
}

TEST_F(RelayApiTest, OverTheReportLimitIs429AndAnUnknownComicIs404)
{
    startRelay({ "--reports-per-day", "1" });
    auto poster = newInstall();
    const long long a = postOk(*poster, "a", 1);
    const long long b = postOk(*poster, "b", 2);
    auto reporter = newInstall();
    EXPECT_EQ(reporter->report(a)->status, 200);
    const auto refused = reporter->report(b);
    EXPECT_EQ(refused->status, 429);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    // A new install asks, because the first reporter's limit is used up and could give 429
    // instead.
    const auto unknown = newInstall()->report(999999);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(errorCode(unknown), "not_found");
}

// No restart follows the ban, so it has to reach a running relay, for posts and reports alike.
TEST_F(RelayApiTest, ABannedInstallCanNeitherPostNorReport)
{
    auto install = newInstall();
    const long long id = postOk(*install, "before the ban");
    const auto banned = moderate({ "ban", install->id() });
    EXPECT_EQ(banned.status, 0) << banned.out;
    const auto post = install->post("after", TestPictures::png(600, 880, 5));
    EXPECT_EQ(post->status, 403);
    EXPECT_EQ(errorCode(post), "banned");
    EXPECT_EQ(install->report(id)->status, 403);
}

// The exit status tells two failures apart: 1 for a well-formed id that matches nothing, 2 for an
// argument that is malformed or absent.
TEST_F(RelayApiTest, ModerationCommandsRefuseWhatTheyCannotFind)
{
    EXPECT_EQ(moderate({ "hide", "424242" }).status, 1);
    EXPECT_EQ(moderate({ "hide", "x1" }).status, 2);
    EXPECT_EQ(moderate({ "ban", "0123456789abcdef0123456789abcdef" }).status, 1);
    EXPECT_EQ(moderate({ "ban", "'; DROP TABLE installs; --" }).status, 2);
    EXPECT_EQ(moderate({ "unhide" }).status, 2);

    auto install = newInstall();
    const long long id = postOk(*install, "hide me");
    EXPECT_EQ(moderate({ "hide", std::to_string(id) }).status, 0);
    startRelay();
    EXPECT_TRUE(feed()["comics"].empty());
}

// Needs no fixture, since each line must fail before a relay starts. Among them are an option
// without its value, a port above 65535 and commands with an argument too few or too many.
TEST(RelayCommandLineTest, AMalformedCommandLineExitsWith2)
{
    const std::vector<std::vector<std::string>> lines = { {}, { "--data" },
        { "--listen", "nowhere", "--data", "d" }, { "--listen", "127.0.0.1:70000", "--data", "d" },
        { "--data", "d", "--threads", "0" }, { "--data", "d", "--posts-per-hour", "ten" },
        { "--data", "d", "--frobnicate", "1" }, { "--database", "mysql://x" }, { "--data", "d", "hide" },
        { "--data", "d", "list-reported", "x" }, { "--data", "d", "unknown-command" } };
    for (const auto& line : lines)
        EXPECT_EQ(RelayProcess::command(line).status, 2) << ::testing::PrintToString(line);
}

} // namespace

} // namespace inkvale::relay::test
