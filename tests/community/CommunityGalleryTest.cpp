/*
 * Drives the community gallery through its whole life: a reload reads the timeline, the answer
 * lists the comics and asks for the pictures of the first pair, and taps then page, open a comic,
 * retry or follow a link. The fake Twitter client and picture loader keep each request until the
 * test answers it, and the clock moves only by hand, so a test can stop between any two steps and
 * look at the menu. Paging is ignored while the busy sign shows, so most tests answer the pictures
 * before they tap again.
 */
#include "CommunityFixture.h"
#include "captions/ArabicLine.h"

#include <optional>

namespace ink {
namespace {

using Pair = std::pair<int, int>;

// Follows one reload step by step: old pictures stay until the timeline arrives, then both places
// turn white, and each is filled as its own picture comes in.
TEST_F(CommunityFixture, AReloadReadsFortyTweetsThenShowsTheNewestPairScaledIntoItsPictures)
{
    places.bitmapGallery1->fillAll(0xFF000000); // the pictures of the previous load stay meanwhile
    hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
    ASSERT_EQ(twitter.timelineReads().size(), 1u);
    EXPECT_EQ(twitter.timelineReads()[0]->count, 40);
    EXPECT_TRUE(places.animation->isVisible());
    EXPECT_EQ(places.bitmapGallery1->pixel(10, 10), 0xFF000000);

    ASSERT_TRUE(twitter.answerTimeline(timeline(3)));
    // Each tweet names its picture twice, in both entity lists, yet it is listed once. The link is
    // cut from the title, and the space before it stays.
    EXPECT_EQ(gallery->comicsArray(), (QStringList { address(0), address(1), address(2) }));
    EXPECT_EQ(gallery->textsArray(), (QStringList { "comic 0 ", "comic 1 ", "comic 2 " }));
    // Only the first pair is asked for; the third comic waits for paging.
    EXPECT_EQ(pictures.addresses(), (QStringList { address(0), address(1) }));
    EXPECT_EQ(places.bitmapGallery1->pixel(10, 10), 0xFFFFFFFF);
    // The busy sign is moved to the top so that nothing on the menu covers it.
    EXPECT_EQ(menu->children().back(), places.animation);
    EXPECT_TRUE(places.animation->isVisible());

    // The second picture is answered first, to show that the order does not matter.
    ASSERT_TRUE(pictures.answer(address(1), picture(1)));
    EXPECT_FALSE(places.animation->isVisible()); // either picture ends the wait
    EXPECT_EQ(places.bitmapGallery1->pixel(10, 10), 0xFFFFFFFF);
    // 600 x 880 at 0.28, one pixel to the left: the whole 156 x 244 place is covered.
    EXPECT_EQ(places.bitmapGallery2->pixel(0, 0), 0xFF000000 | colourOf(1));
    // At 0.28 the picture is 168 x 246.4, enough to reach the far corner of the place even after
    // the shift.
    EXPECT_EQ(places.bitmapGallery2->pixel(155, 243), 0xFF000000 | colourOf(1));
}

// One tap on a paging button and what must be true once its pictures have arrived.
struct Press {
    const char* button; // "older" or "newer"
    std::optional<Pair> shows; // the pair it loads, or none: it loads nothing
    bool card; // whether moreOn shows afterwards
};

// Pages through timelines of several lengths and checks after each tap which pair was loaded and
// whether the card has taken the link's place.
TEST_F(CommunityFixture, PagingWalksThePairsAndShowsTheCardPastTheOldest)
{
    struct Walk {
        int comics;
        std::vector<Press> presses;
    };
    // Pairs are whole: with 5 comics the fifth has no partner, so the card follows 2 and 3. From
    // the card, the newer button goes to the pair before the last one shown: after 8 and 9 it
    // loads 6 and 7. With 3 comics there is no earlier pair, so it only puts the card away. At the
    // newest pair it loads nothing, and the next older tap still gives 2 and 3.
    const Walk walks[] = {
        { 10,
            { { "older", Pair { 2, 3 }, false }, { "older", Pair { 4, 5 }, false },
                { "older", Pair { 6, 7 }, false }, { "older", Pair { 8, 9 }, false },
                { "older", std::nullopt, true }, { "newer", Pair { 6, 7 }, false },
                { "newer", Pair { 4, 5 }, false }, { "newer", Pair { 2, 3 }, false },
                { "newer", Pair { 0, 1 }, false }, { "newer", std::nullopt, false },
                { "older", Pair { 2, 3 }, false } } },
        { 5,
            { { "older", Pair { 2, 3 }, false }, { "older", std::nullopt, true },
                { "newer", Pair { 0, 1 }, false } } },
        { 3, { { "older", std::nullopt, true }, { "newer", std::nullopt, false } } },
        { 2, { { "older", std::nullopt, true } } },
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.comics);
        // A reload leaves the card as it was, so each walk has to put it away by hand.
        places.moreOn->setVisible(false);
        places.tLink->setVisible(true);
        reloadWith(walk.comics);
        answerPictures();
        EXPECT_EQ(lastPair(), Pair(0, 1));
        for (const Press& press : walk.presses) {
            SCOPED_TRACE(press.button);
            // Counted before the tap, since a tap that loads nothing would leave the last pair
            // looking right.
            const auto asked = pictures.loads().size();
            // The helper also answers the new pictures; without that the busy sign would stay and
            // the next press would be ignored.
            page(std::string(press.button) == "older" ? places.backComicsTwitter : places.nextComicsTwitter);
            if (press.shows)
                EXPECT_EQ(lastPair(), *press.shows);
            else
                EXPECT_EQ(pictures.loads().size(), asked);
            EXPECT_EQ(places.moreOn->isVisible(), press.card);
            EXPECT_EQ(places.tLink->isVisible(), !press.card);
        }
    }
}

TEST_F(CommunityFixture, TheCardComesOnTopAndStaysAcrossAReloadUntilTheNewerButton)
{
    reloadWith(2);
    answerPictures();
    page(places.backComicsTwitter);
    // Being last among the children, the card is drawn over the pictures it covers.
    EXPECT_EQ(menu->children().back(), places.moreOn);
    reloadWith(4);
    answerPictures();
    EXPECT_TRUE(places.moreOn->isVisible());
    // The newer button is what puts the card away and brings the link back.
    page(places.nextComicsTwitter);
    EXPECT_FALSE(places.moreOn->isVisible());
    EXPECT_TRUE(places.tLink->isVisible());
}

// The pictures of the first pair are left unanswered, so the wait goes on through both taps.
TEST_F(CommunityFixture, PagingButtonsDoNothingWhileTheBusySignShows)
{
    reloadWith(10);
    for (const auto& button : { places.backComicsTwitter, places.nextComicsTwitter }) {
        tap(button);
        EXPECT_EQ(pictures.loads().size(), 2u);
        // The index is that of the second comic of the pair, so 1 stands for comics 0 and 1. An
        // ignored tap must leave it and the direction alone, or the first tap after the wait would
        // skip a pair.
        EXPECT_EQ(gallery->paging().comicsArrayIndex(), 1);
        EXPECT_FALSE(gallery->paging().reverse());
    }
}

TEST_F(CommunityFixture, AReloadStartsAgainFromTheNewestPair)
{
    reloadWith(10);
    answerPictures();
    page(places.backComicsTwitter);
    page(places.backComicsTwitter);
    ASSERT_EQ(lastPair(), Pair(4, 5));
    reloadWith(10);
    // 10 and not 20: the second answer replaces the list instead of adding to it.
    EXPECT_EQ(gallery->comicsArray().size(), 10);
    EXPECT_EQ(gallery->paging().comicsArrayIndex(), 1);
    answerPictures();
    EXPECT_EQ(lastPair(), Pair(0, 1));
    // Paging starts over too: one step leads to 2 and 3, not on from the 4 and 5 shown before the
    // reload.
    page(places.backComicsTwitter);
    EXPECT_EQ(lastPair(), Pair(2, 3));
}

// The second reload starts before the first has its answer; the comics listed are those of the
// second read alone.
TEST_F(CommunityFixture, TwoQuickReloadsListTheComicsOnce)
{
    hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
    reloadWith(0); // answers the first read, which the second replaced
    ASSERT_TRUE(twitter.answerTimeline(timeline(3)));
    EXPECT_EQ(gallery->comicsArray().size(), 3);
}

TEST_F(CommunityFixture, APictureOfAnOlderPairIsNotDrawnOnceANewerPairWasAskedFor)
{
    reloadWith(4);
    // One picture is enough to end the wait, which lets the next tap page on while the other is
    // still loading.
    ASSERT_TRUE(pictures.answer(address(0), picture(0)));
    tap(places.backComicsTwitter); // comic 1 is still on its way
    // The result is not asserted, unlike the others: what counts is that this picture is not
    // drawn, whether or not its load is still open.
    pictures.answer(address(1), picture(1));
    // White since the newer pair was asked for, and comic 1 has not been painted over it.
    EXPECT_EQ(places.bitmapGallery2->pixel(10, 10), 0xFFFFFFFF);
    answerPictures();
    EXPECT_EQ(places.bitmapGallery2->pixel(10, 10), 0xFF000000 | colourOf(3));
}

// A failure ends the wait only when neither picture of the pair can still come.
TEST_F(CommunityFixture, APairWhosePicturesBothFailOrDoNotExistEndsTheWait)
{
    reloadWith(3);
    ASSERT_TRUE(pictures.answer(address(0), Error { Error::Code::BadData, "not a picture" }));
    EXPECT_TRUE(places.animation->isVisible()); // the other may still arrive
    ASSERT_TRUE(pictures.answer(address(1), Error { Error::Code::TooLarge, "too large" }));
    EXPECT_FALSE(places.animation->isVisible());

    // An empty timeline is a good answer, not a failure: no pictures to wait for and no card
    // offering to try again.
    reloadWith(0);
    EXPECT_FALSE(places.animation->isVisible());
    EXPECT_FALSE(gallery->retryCard()->isVisible());
}

TEST_F(CommunityFixture, AComicOpensFullScreenWithItsTitleDownTheSide)
{
    reloadWith(2);
    answerPictures();
    // The right-hand preview opens the second comic of the pair, number 1.
    tap(places.comicPreview2);

    for (const auto& shown : { places.fullBitmapNode, places.fullScreen, places.closeComic })
        EXPECT_TRUE(shown->isVisible());
    const ArabicLine& title = gallery->title();
    EXPECT_TRUE(title.isVisible());
    const auto& children = menu->children();
    // The size is unsigned, so subtracting 4 from a shorter list would wrap around to a huge
    // index.
    ASSERT_GE(children.size(), 4u);
    // From back to front: the backdrop, the comic, the close button and the title. The order keeps
    // the button in reach above the picture.
    EXPECT_EQ(children[children.size() - 4], places.fullScreen);
    EXPECT_EQ(children[children.size() - 3], places.fullBitmapNode);
    EXPECT_EQ(children[children.size() - 2], places.closeComic);
    EXPECT_EQ(children.back().get(), &title);
    // The page is as large as the posted picture, 600 x 880, so opposite corners show that it is
    // filled without a gap.
    EXPECT_EQ(places.fullBitmap->pixel(0, 0), 0xFF000000 | colourOf(1));
    EXPECT_EQ(places.fullBitmap->pixel(599, 879), 0xFF000000 | colourOf(1));
    EXPECT_EQ(title.text(), "comic 1 ");
    EXPECT_DOUBLE_EQ(title.x(), 300);
    EXPECT_DOUBLE_EQ(title.rotation(), 90);
    // The line ends at its origin: the text starts a margin below closeComic and runs down.
    const double closeBottom = places.closeComic->bounds(menu.get()).bottom();
    EXPECT_NEAR(title.bounds(menu.get()).top(), closeBottom + CommunityGallery::titleMargin, 1);

    tap(places.closeComic);
    for (const auto& hidden : { places.fullBitmapNode, places.fullScreen, places.closeComic })
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(title.isVisible());
}

// A title of the longest kind still shows whole, between the close button and the screen's foot.
TEST_F(CommunityFixture, ALongTitleFitsBetweenTheCloseButtonAndTheFoot)
{
    // The timeline is edited before it is answered, so the reload is started by hand instead of
    // through reloadWith.
    hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
    QJsonArray tweets = QJsonDocument::fromJson(timeline(2)).array();
    // This is a copy, so the changed tweet has to be put back into the array.
    QJsonObject longTitle = tweets[0].toObject();
    // Fifty of a wide letter; the link after them is cut off and takes no room.
    longTitle["text"] = QString(50, u'W') + " https://t.co/x0";
    tweets[0] = longTitle;
    ASSERT_TRUE(twitter.answerTimeline(QJsonDocument(tweets).toJson()));
    answerPictures();
    tap(places.comicPreview1);
    const QRectF title = gallery->title().bounds(menu.get());
    // Both ends may be off by one unit, as text is not measured to exact whole units.
    EXPECT_GE(
        title.top(), places.closeComic->bounds(menu.get()).bottom() + CommunityGallery::titleMargin - 1);
    EXPECT_LE(
        title.bottom(), places.fullScreen->bounds(menu.get()).bottom() - CommunityGallery::titleMargin + 1);
}

TEST_F(CommunityFixture, AComicWithAnEmptyTitleKeepsTheTitleShownBefore)
{
    // The text the gallery starts with, before any comic has been opened.
    EXPECT_EQ(gallery->title().text(), "title");
    EXPECT_FALSE(gallery->title().isVisible());
    hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
    QJsonArray tweets = QJsonDocument::fromJson(timeline(3)).array();
    QJsonObject untitled = tweets[0].toObject();
    // Nothing but a link, so nothing is left once it is cut.
    untitled["text"] = "https://t.co/x0";
    tweets[0] = untitled;
    ASSERT_TRUE(twitter.answerTimeline(QJsonDocument(tweets).toJson()));
    answerPictures();

    tap(places.comicPreview1);
    EXPECT_EQ(gallery->title().text(), "title");
    tap(places.closeComic);
    tap(places.comicPreview2);
    EXPECT_EQ(gallery->title().text(), "comic 1 ");
    tap(places.closeComic);
    tap(places.comicPreview1);
    // The untitled comic now keeps the title of comic 1, the last that had one, and not the
    // starting text.
    EXPECT_EQ(gallery->title().text(), "comic 1 ");
}

TEST_F(CommunityFixture, AFullScreenComicNotYetArrivedShowsABlankPage)
{
    // Black beforehand, so the white found later must have been drawn when the comic opened.
    places.fullBitmap->fillAll(0xFF000000);
    reloadWith(2);
    // The first picture ends the wait, while the one about to be opened is still on its way.
    ASSERT_TRUE(pictures.answer(address(0), picture(0)));
    tap(places.comicPreview2);
    EXPECT_EQ(places.fullBitmap->pixel(300, 440), 0xFFFFFFFF);
}

// Three different failures lead to the same card, and a tap on it must bring the gallery back each
// time, which leaves it ready for the next failure.
TEST_F(CommunityFixture, ATimelineThatCannotBeReadShowsACardThatRetries)
{
    struct Failure {
        const char* name;
        // Starts a reload and carries it to the point where the card should show.
        std::function<void()> reload;
    };
    const Failure failures[] = {
        { "no connection",
            [this] {
                hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
                ASSERT_TRUE(twitter.answerTimeline(Error { Error::Code::ReadFailed, "no connection" }));
            } },
        { "not a timeline",
            [this] {
                hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
                // Valid JSON, but an object where a timeline is an array.
                ASSERT_TRUE(twitter.answerTimeline(QByteArray(R"({"errors":[{"code":89}]})")));
            } },
        { "credentials not set",
            [this] {
                // Switched off for this one reload and on again at once, so that the retry below
                // is able to ask. The clock has to move because here the busy sign stays up for a
                // moment before the card.
                twitter.setCredentialsSet(false);
                hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
                twitter.setCredentialsSet(true);
                clock.advance(CommunityGallery::heardMs);
            } },
    };
    const NodePtr& card = gallery->retryCard();
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        failure.reload();
        EXPECT_FALSE(places.animation->isVisible());
        EXPECT_TRUE(card->isVisible());
        // Above the previews, so a tap reaches the card and does not open a comic, yet below the
        // busy sign.
        EXPECT_GT(menu->childIndex(card.get()), menu->childIndex(places.comicPreview2.get()));
        EXPECT_LT(menu->childIndex(card.get()), menu->childIndex(places.animation.get()));
        EXPECT_LT(places.backComicsTwitter->alpha(), 1); // faded while there is nothing to page
        tap(places.backComicsTwitter); // nothing to page: the card past the oldest stays away
        EXPECT_TRUE(places.tLink->isVisible());

        // Compared with the count before the tap, since the reads of earlier passes add up in the
        // fake client.
        const auto reads = twitter.timelineReads().size();
        tap(card);
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(places.nextComicsTwitter->alpha(), 1);
        EXPECT_TRUE(places.animation->isVisible());
        ASSERT_EQ(twitter.timelineReads().size(), reads + 1);
        ASSERT_TRUE(twitter.answerTimeline(timeline(2)));
        answerPictures();
        EXPECT_FALSE(places.animation->isVisible());
        EXPECT_EQ(places.bitmapGallery1->pixel(10, 10), 0xFF000000 | colourOf(0));
    }
}

// Without credentials nothing can be asked; a tap on the card still shows the busy sign a moment
// before the card comes back, so the user sees the tap was heard.
TEST_F(CommunityFixture, ARetryThatCannotAskShowsTheBusySignAMoment)
{
    // The credentials stay off for the whole test, so the retry fails as the first reload did.
    twitter.setCredentialsSet(false);
    hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
    clock.advance(CommunityGallery::heardMs);
    const NodePtr& card = gallery->retryCard();
    ASSERT_TRUE(card->isVisible());
    tap(card);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(places.animation->isVisible());
    // One millisecond short of the end the sign must still be up; the next one brings the card
    // back.
    clock.advance(CommunityGallery::heardMs - 1);
    EXPECT_TRUE(places.animation->isVisible());
    clock.advance(1);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(places.animation->isVisible());
}

// Without an account page the links lead nowhere, and they look it.
TEST_F(CommunityFixture, LinksFadeWithoutAnAccountPage)
{
    EXPECT_EQ(places.tLink->alpha(), 1);
    // The old gallery goes before the new one is made. A plain assignment would build the new one
    // first, and for a moment both would be attached to the same nodes.
    gallery.reset();
    gallery = std::make_unique<CommunityGallery>(
        hooks, places, CommunityGallery::Services { twitter.factory(), pictures, native, QString() });
    EXPECT_LT(places.tLink->alpha(), 1);
    EXPECT_LT(places.moreOn->alpha(), 1);
    tap(places.tLink);
    // The tap does not even ask the native side to open anything.
    EXPECT_TRUE(native.calls().isEmpty());
}

TEST_F(CommunityFixture, TheCardAndTheLinkOpenTheAccountPage)
{
    reloadWith(2);
    answerPictures();
    // The link is tapped first, since it is hidden once the card shows.
    tap(places.tLink);
    // With only two comics, a single step past the newest pair already reaches the card.
    page(places.backComicsTwitter);
    tap(places.moreOn);
    EXPECT_EQ(native.calls(),
        (QStringList {
            "open|https://twitter.com/inkvale_comics", "open|https://twitter.com/inkvale_comics" }));
}

} // namespace
} // namespace ink
