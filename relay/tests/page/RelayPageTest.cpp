// The relay's web page in a real browser: Debian's Chromium, headless, takes a screenshot of it
// as a phone shows it, and the test reads where the titles stand.
#include "support/RelayFixture.h"
#include "support/TestPictures.h"

#include <fstream>
#include <unistd.h>

namespace inkvale::relay::test {

namespace {

namespace fs = std::filesystem;

// One caption's text and the white box it stands in, in screenshot pixels.
struct CaptionBand {
    // Taken from the band's first row, as are the box edges; rows that join the band later widen
    // only the text edges.
    int top = 0;
    int boxLeft = 0;
    int boxRight = 0;
    int textLeft = 0;
    int textRight = 0;
};

// The match is exact, so an off-white pixel beside a card does not widen its box.
bool isWhite(const std::uint8_t* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}
// All three channels must be below 110. The solid test pictures, 120/150/200 and its reverse, have
// no channel under 120, so they never count as text.
bool isInk(const std::uint8_t* p)
{
    return p[0] < 110 && p[1] < 110 && p[2] < 110;
}

// Rows holding white (a card) and a little ink (text), but not a dark bar with white letters.
std::vector<CaptionBand> captionBands(const TestPictures::Pixels& shot)
{
    std::vector<CaptionBand> bands;
    bool inBand = false;
    for (int y = 0; y < shot.height; ++y) {
        // The edges start inverted, left at the width and right at -1, so the first matching pixel
        // sets both through min and max. A row without white keeps boxRight at -1 and cannot be a
        // caption.
        CaptionBand row { y, shot.width, -1, shot.width, -1 };
        int ink = 0;
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = &shot.rgb[std::size_t(y * shot.width + x) * 3];
            if (isWhite(p))
                row.boxLeft = std::min(row.boxLeft, x), row.boxRight = std::max(row.boxRight, x);
            if (isInk(p))
                row.textLeft = std::min(row.textLeft, x), row.textRight = std::max(row.textRight, x), ++ink;
        }
        // In a 412 pixel wide shot the limit is 412 / 3 = 137, so a row with 1 to 136 ink pixels
        // passes and a mostly dark row does not.
        const bool caption = row.boxRight > 0 && ink > 0 && ink < shot.width / 3;
        if (caption && !inBand)
            bands.push_back(row);
        // One row crosses only parts of the letters, so the text's true extent is known only after
        // all its rows are merged.
        if (caption && inBand) {
            auto& band = bands.back();
            band.textLeft = std::min(band.textLeft, row.textLeft);
            band.textRight = std::max(band.textRight, row.textRight);
        }
        // The first row that fails ends the band. A wholly inkless row inside a caption would
        // therefore split it in two and change the count the test relies on.
        inBand = caption;
    }
    return bands;
}

class RelayPageTest : public RelayFixture {
protected:
    void SetUp() override { startRelay(); }

    RelayProcess::Run chromium(std::vector<std::string> options)
    {
        // The browser's path must be the first word, as run() executes that one. The profile lies
        // in the test's own folder, so no browser state is shared with other profiles.
        options.insert(options.begin(),
            { INKVALE_CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
                "--user-data-dir=" + (m_engine.folder() / "browser").string() });
        // Chromium's sandbox needs user namespaces that root in a container does not get.
        if (::geteuid() == 0)
            options.push_back("--no-sandbox");
        return RelayProcess::run(options);
    }

    // The port is read at each call because a restarted relay may listen on another one.
    std::string address(const std::string& path = "/")
    {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }
};

TEST_F(RelayPageTest, APhoneBrowserShowsTheNewestComicsWithLatinTitlesLeftAndArabicRight)
{
    auto install = newInstall();
    ASSERT_EQ(install->post("Hello page", TestPictures::solid(120, 150, 200))->status, 201);
    ASSERT_EQ(install->post("مرحبا بكم", TestPictures::solid(200, 150, 120))->status, 201);

    const fs::path shotFile = fs::path(INKVALE_PAGE_SHOT_DIR) / "relay-page.png";
    fs::create_directories(shotFile.parent_path());
    // With an old screenshot gone, the file's existence after the run shows that this run wrote
    // it.
    fs::remove(shotFile);
    const auto run = chromium({ "--window-size=412,1500", "--screenshot=" + shotFile.string(), address() });
    ASSERT_TRUE(fs::exists(shotFile)) << "chromium exited " << run.status;
    std::ifstream in(shotFile, std::ios::binary);
    const auto shot = TestPictures::decode(std::string(std::istreambuf_iterator<char>(in), {}));
    // The limits below are in pixels, so they hold only if the shot is exactly as wide as the
    // window asked for.
    ASSERT_EQ(shot.width, 412);

    const auto bands = captionBands(shot);
    ASSERT_EQ(bands.size(), 2u) << "one caption per comic";
    const CaptionBand& arabic = bands[0]; // the newest stands first
    const CaptionBand& latin = bands[1];
    EXPECT_LT(arabic.boxRight - arabic.textRight, 20) << "the Arabic title ends at the card's right";
    // Free space on the other side shows that the title is aligned, not merely long enough to
    // reach both edges.
    EXPECT_GT(arabic.textLeft - arabic.boxLeft, 100);
    EXPECT_LT(latin.textLeft - latin.boxLeft, 20) << "the Latin title starts at the card's left";
    EXPECT_GT(latin.boxRight - latin.textRight, 100);
    EXPECT_GT(latin.boxRight - latin.boxLeft, 280) << "a card fills a phone's width";
    EXPECT_LT(latin.boxRight - latin.boxLeft, 412);

    // Between the captions, the pictures have loaded: the Latin comic's colour fills its card.
    const int y = (arabic.top + latin.top) / 2 + 60;
    // The picture between the two captions belongs to the lower, Latin comic. With caption tops at
    // 400 and 800, the sampled pixel is in row 660, in the middle column.
    const std::uint8_t* p = &shot.rgb[std::size_t(y * shot.width + shot.width / 2) * 3];
    EXPECT_EQ((std::vector<int> { p[0], p[1], p[2] }), (std::vector<int> { 120, 150, 200 }));
}

TEST_F(RelayPageTest, TitlesAreTextAndOlderComicsAreOnTheNextPage)
{
    // Replaces the relay from SetUp with one whose limit leaves room for the 13 posts. The install
    // comes afterwards because it is built with the running relay's port.
    startRelay({ "--posts-per-hour", "20" });
    auto install = newInstall();
    // The title with markup is posted first, which makes it the oldest and puts it beyond the
    // first page.
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(install
                      ->post(i == 0 ? "<img src=x onerror=alert(1)>" : "comic " + std::to_string(i),
                          TestPictures::png(600, 880, std::uint8_t(i)))
                      ->status,
            201);
    const auto first = chromium({ "--dump-dom", address() });
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.out.find(">comic 12</figcaption>"), std::string::npos);
    EXPECT_EQ(first.out.find("onerror"), std::string::npos) << "the oldest is on the next page";
    const auto older = first.out.find("href=\"/?before=");
    ASSERT_NE(older, std::string::npos) << "an Older link";

    // Skips the six characters of href=" and stops before the closing quote, leaving a path that
    // starts with /?before= for address().
    const std::string next = first.out.substr(older + 6, first.out.find('"', older + 6) - older - 6);
    const auto second = chromium({ "--dump-dom", address(next) });
    // The dump is written from the parsed page, so escaped brackets here mean the browser held the
    // title as text. Had it become an element, the dump would show its src in quotes, which the
    // next check looks for.
    EXPECT_NE(second.out.find("&lt;img src=x onerror=alert(1)&gt;</figcaption>"), std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("<img src=\"x\""), std::string::npos) << "a title is never markup";
    EXPECT_NE(second.out.find("href=\"/\""), std::string::npos) << "a Newest link";
}

} // namespace

} // namespace inkvale::relay::test
