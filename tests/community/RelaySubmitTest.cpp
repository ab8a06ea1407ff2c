// The submission dialog posting the page to the real relay, an inkvale-relay process on 127.0.0.1.
#include "RelayPeer.h"
#include "SubmitFixture.h"

namespace ink {
namespace {

// The relay allows one post an hour here.
class RelaySubmitTest : public SubmitFixture {
protected:
    // The relay's client factory goes in before the base SetUp, because that call opens the editor
    // whose dialog then posts through it.
    void SetUp() override
    {
        community = peer.factory();
        SubmitFixture::SetUp();
    }
    // The animation is held on startFrame while an upload runs, so leaving that frame means the
    // relay has answered. The events have to run for real here, since the answer comes over a
    // socket and not from the test clock.
    void waitForTheRun() const
    {
        ASSERT_TRUE(
            runEventsUntil([this] { return animation().currentFrame() != SubmitProgress::startFrame; }));
    }
    // Reads through a new client, apart from the one the dialog posted with. A failed read or no
    // answer gives an empty list too.
    std::vector<CommunityComic> feed()
    {
        std::optional<Result<std::vector<CommunityComic>>> comics;
        auto request = peer.factory()()->readComics(
            40, [&](Result<std::vector<CommunityComic>> c) { comics = std::move(c); });
        runEventsUntil([&] { return comics.has_value(); });
        return comics && comics->ok() ? comics->value() : std::vector<CommunityComic> {};
    }

    RelayPeer peer { { QStringLiteral("--posts-per-hour"), QStringLiteral("1") } };
};

TEST_F(RelaySubmitTest, ThePostedPageIsInTheFeedAndAPostOverTheLimitSaysWhenToTryAgain)
{
    submitTitled(QStringLiteral("Rainy day"));
    waitForTheRun();
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("done"));
    const auto comics = feed();
    ASSERT_EQ(comics.size(), 1u);
    EXPECT_EQ(comics[0].title, QStringLiteral("Rainy day"));
    // The run is already at its done frame or later, so successEnd frames are more than enough to
    // end it.
    clock.runFrames(SubmitProgress::successEnd);
    EXPECT_FALSE(dialog().isVisible());

    submitTitled(QStringLiteral("Sunny day"));
    waitForTheRun();
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
    // Seconds are rounded up to minutes: a wait of 3541 to 3600 seconds reads as 60.
    EXPECT_EQ(native.calls().back(),
        QStringLiteral("toast|You have posted as many comics as you can for now. Try again in 60 minutes."));
    EXPECT_EQ(feed().size(), 1u);
}

TEST_F(RelaySubmitTest, ATitleTheRelayRefusesEndsInTheFailureRunAndSaysSo)
{
    submitTitled(QStringLiteral("tab\there"));
    waitForTheRun();
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
    EXPECT_EQ(native.calls().back(), QStringLiteral("toast|That title cannot be posted. Try another one."));
    EXPECT_TRUE(feed().empty());
}

} // namespace
} // namespace ink
