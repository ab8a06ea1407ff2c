/*
 * Drives the submission dialog by taps, typing and pasting, and checks what is sent and what the
 * user sees. A test marks the page, opens the dialog, types a title, ticks the three boxes and
 * attempts; the post then appears in twitter.posts() and waits there until answerPost gives it an
 * outcome. The animation's frame shows how far a submission has come: at rest, held at the start
 * during the upload, then in the done or the error run, whose end closes the dialog. Those runs
 * and the upload limit move with the test clock, so a test steps to the exact frame or millisecond
 * it checks.
 */
#include "SubmitFixture.h"
#include "editor/PageRenderer.h"
#include "platform/DisplayPresenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

namespace ink {
namespace {

using SubmitTest = SubmitFixture;

// The text the failure sign shows: the name of its visible face.
QString failureText(const Node& animation)
{
    // The sign and one of its faces share the name submitFailed, so the search finds the sign
    // first and then looks through its children. A missing sign gives an empty list and so an
    // empty text, which matches no face's name.
    const NodePtr sign = animation.childByName(QStringLiteral("submitFailed"));
    for (const NodePtr& face : sign ? sign->children() : std::vector<NodePtr> {})
        if (face->isVisible())
            return face->name();
    return {};
}

// The sentence with its closing space is 46 characters, so four alefs fill it to 50. Each letter
// is one QChar but two bytes in UTF-8, which shows that the limit counts characters and not bytes.
const QString arabicFifty
    = QString::fromUtf8("رسمت هذه القصة المصورة في يوم ممطر مع أصدقائي ").leftJustified(50, u'ا');

// A caption alone does not make a page worth posting: the page still counts as empty until
// something is drawn on it.
TEST_F(SubmitTest, EmptyPageShowsTheNoticeInPlaceOfTheInputAndATapOnItCloses)
{
    writeCaption(QStringLiteral("Hello"));
    // Makes sure the caption really went in; otherwise the notice would appear for a page with
    // nothing on it at all.
    ASSERT_TRUE(editor->state().lastArabicTextBox);
    openSubmit();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(dialog().nothing->isVisible());
    EXPECT_FALSE(input().isShown());
    for (const NodePtr& faded : { NodePtr(dialog().trueButton), NodePtr(dialog().ticks[0]) }) {
        EXPECT_LT(faded->alpha(), 1);
        EXPECT_FALSE(faded->mouseEnabled());
    }

    tap(*dialog().nothing);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(twitter.posts().empty());

    // The same dialog is opened a second time, so this also checks that the notice and the faded
    // controls are decided anew at each opening.
    markThePage();
    openSubmit();
    EXPECT_FALSE(dialog().nothing->isVisible());
    EXPECT_TRUE(input().isShown());
    EXPECT_EQ(dialog().trueButton->alpha(), 1);
    EXPECT_TRUE(dialog().ticks[2]->mouseEnabled());
}

// The input lies over everything on the stage, at its rectangle, centred, black, size 30; the press
// that gives it the focus stands for the soft keyboard opening and hides the hint.
TEST_F(SubmitTest, InputShowsOverTheStageAndItsKeyboardHidesTheHint)
{
    markThePage();
    openSubmit();
    ASSERT_TRUE(input().isShown());
    // The input is a child of the stage and not of the dialog, so hiding the dialog does not hide
    // it too. That is why the tests check isShown apart from the dialog's visibility.
    EXPECT_EQ(stage->children().back().get(), &tweetText());
    EXPECT_EQ(tweetText().name(), QStringLiteral("tweetText"));
    EXPECT_EQ(tweetText().bounds(nullptr), QRectF(0, 210, 640, 75));
    EXPECT_EQ(tweetText().alignment(), TextField::Alignment::Centre);
    EXPECT_EQ(tweetText().maxLength(), 50);
    EXPECT_TRUE(dialog().typeInfo->isVisible());
    EXPECT_EQ(dialog().typeInfo->currentState(), SubmitDialog::Hint);

    typeTitle(QStringLiteral("Rainy day"));
    EXPECT_EQ(stage->focus(), &tweetText());
    EXPECT_FALSE(dialog().typeInfo->isVisible());
    EXPECT_EQ(tweetText().text(), QStringLiteral("Rainy day"));
}

// The attempt leaves the boxes in states 2, 3 and 3, so closing has to bring both a ticked and a
// missing box back to 1.
TEST_F(SubmitTest, CloseHidesTheDialogAndEmptiesIt)
{
    markThePage();
    openSubmit();
    typeTitle(QStringLiteral("Rainy day"));
    tapTick(1);
    attempt(); // the title needs no asking; boxes 2 and 3 go missing
    tap(*dialog().closeButton);

    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(input().isShown());
    EXPECT_EQ(stage->focus(), nullptr); // keys go back to the editor
    EXPECT_EQ(tickStates(), unticked);
    EXPECT_EQ(dialog().typeInfo->currentState(), SubmitDialog::Hint);
    EXPECT_TRUE(tweetText().text().isEmpty());
    EXPECT_TRUE(twitter.posts().empty());
}

// A box has three states: 1 unticked, 2 ticked and 3 missing. Taps move it between 1 and 2; an
// attempt turns a box still at 1 into 3 and sends nothing.
TEST_F(SubmitTest, TickBoxesToggleAndAMissingOneTicksAtOneTap)
{
    markThePage();
    openSubmit();
    tapTick(2);
    EXPECT_EQ(tickStates(), (std::array { 1, 2, 1 }));
    tapTick(2);
    EXPECT_EQ(tickStates(), unticked);

    typeTitle(QStringLiteral("Rainy day"));
    tapTick(1);
    tapTick(3);
    attempt();
    EXPECT_EQ(tickStates(), (std::array { 2, 3, 2 }));
    EXPECT_TRUE(twitter.posts().empty());
    EXPECT_EQ(tweetText().text(), QStringLiteral("Rainy day")); // kept for the user to complete
    EXPECT_TRUE(input().isShown());

    // From 3 a single tap leads to 2 and not back to 1, so the user need not tap twice to mend the
    // box.
    tapTick(2);
    EXPECT_EQ(tickStates(), ticked);
    attempt();
    EXPECT_EQ(twitter.posts().size(), 1u);
}

TEST_F(SubmitTest, AttemptWithoutATitleAsksForOneAndKeepsTheBoxesTicked)
{
    markThePage();
    openSubmit();
    // With the hint hidden first, finding it visible after the attempt proves that the attempt
    // brought it back.
    tap(tweetText()); // the keyboard opens and the hint goes
    tickAll();
    attempt();
    EXPECT_TRUE(dialog().typeInfo->isVisible());
    EXPECT_EQ(dialog().typeInfo->currentState(), SubmitDialog::TitleNeeded);
    EXPECT_EQ(tickStates(), ticked);
    EXPECT_TRUE(twitter.posts().empty());
    EXPECT_TRUE(dialog().isVisible());
    // The frame is still the resting one, so the refused attempt never started the upload
    // animation.
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::restFrame);
}

TEST_F(SubmitTest, TitleRefusesAFiftyFirstCharacterTypedOrPasted)
{
    const QString fifty = QStringLiteral("x").repeated(50);
    struct Case {
        const char* name;
        QString typed;
        QString pasted;
    };
    // Text over the limit is cut and not refused whole: 60 pasted characters leave the first 50.
    // After fifty x's a further y changes nothing, so the result is still all x's.
    const Case cases[] = {
        { "TypedAtOnce", QStringLiteral("y").repeated(51), {} },
        { "TypedAfterFifty", fifty + QStringLiteral("y"), {} },
        { "Pasted", {}, QStringLiteral("y").repeated(60) },
        { "PastedAfterFifty", fifty, QStringLiteral("y") },
        { "ArabicTyped", arabicFifty + QString::fromUtf8("ب"), {} },
    };
    markThePage();
    openSubmit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog stays open from case to case, so the field is emptied by hand. typeTitle is
        // called even with nothing to type, because its tap gives the field the focus that the
        // paste key needs.
        tweetText().setText({});
        typeTitle(c.typed);
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            stage->keyPress(Stage::Key::Paste);
        }
        EXPECT_EQ(tweetText().text().size(), 50);
        EXPECT_EQ(tweetText().text(), (c.typed + c.pasted).left(50));
    }
}

TEST_F(SubmitTest, AFiftyCharacterTitleIsSentExactlyAsTheStatus)
{
    for (const QString& title :
        { QStringLiteral("A walk by the sea on a long, windy autumn day!!!!").leftJustified(50, u'!'),
            arabicFifty }) {
        SCOPED_TRACE(title.toStdString());
        // leftJustified pads but does not cut, so a longer literal would pass through it
        // unnoticed. The English title has 49 characters and gains one exclamation mark.
        ASSERT_EQ(title.size(), 50);
        const std::size_t before = twitter.posts().size();
        submitTitled(title);
        ASSERT_EQ(twitter.posts().size(), before + 1);
        EXPECT_EQ(twitter.posts().back()->status, title);
        twitter.answerPost(Outcome::Completed);
        // Plays the success run to its end, so that the dialog is closed before the next title
        // opens it again.
        clock.runFrames(SubmitProgress::successEnd);
    }
}

// The picture is the page alone: the dialog and its input are hidden for the drawing, the page
// controls too, and the toast, which lies over the stage and not in the editor, stays out of it.
TEST_F(SubmitTest, PostedPictureIsThePageAloneAndTheControlsShowAgainAtOnce)
{
    DisplayPresenter presenter(*stage);
    markThePage();
    // The expected picture is drawn before the toast and the dialog appear. The shift by -20 puts
    // the page's columns 20 to 620 at 0 to 600 of the picture. Both pictures are brought to RGB32,
    // so that the comparison rests on the pixels and not on the format.
    const QImage page = PageRenderer(screen())
                            .renderPage(600, 880, QTransform::fromTranslate(-20, 0))
                            ->image()
                            .convertToFormat(QImage::Format_RGB32);
    presenter.showToast(QStringLiteral("Saved to camera roll"));
    ASSERT_TRUE(presenter.toast());

    submitTitled();
    ASSERT_EQ(twitter.posts().size(), 1u);
    const QImage posted
        = QImage::fromData(twitter.posts()[0]->png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(posted.size(), QSize(600, 880));
    EXPECT_EQ(posted, page);

    // The upload has not been answered yet, so the controls came back right after the drawing and
    // not at the end of the post.
    for (const NodePtr& control : screen().pageControls())
        EXPECT_TRUE(control->isVisible()) << control->name().toStdString();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(input().isShown());
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::startFrame);
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("start"));
}

TEST_F(SubmitTest, SuccessRunClosesTheDialogAtItsEndAndReopeningFindsItEmpty)
{
    submitTitled();
    clock.runFrames(5);
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::startFrame); // held while the upload runs
    EXPECT_EQ(postedTitle(), QStringLiteral("Rainy day"));
    ASSERT_TRUE(twitter.answerPost(Outcome::Completed));
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("done"));
    EXPECT_EQ(tickStates(), unticked);
    EXPECT_TRUE(tweetText().text().isEmpty());
    EXPECT_EQ(postedTitle(), QStringLiteral("Rainy day")); // until the run ends
    EXPECT_TRUE(twitter.posts()[0]->dropped);

    // The answer puts the animation on doneFrame, so this many frames reach successEnd - 1, the
    // last one with the dialog open. The next frame ends the run, returns to restFrame and hides
    // the dialog.
    clock.runFrames(SubmitProgress::successEnd - SubmitProgress::doneFrame - 1);
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::successEnd - 1);
    EXPECT_TRUE(dialog().isVisible());
    clock.runFrames(1);
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::restFrame);
    EXPECT_FALSE(animation().isPlaying());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(postedTitle().isEmpty());

    // Were the limit still running, it would start the failure run here and move the animation off
    // its resting frame.
    clock.advance(Submit::uploadLimitMs); // the limit was cancelled
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::restFrame);
    openSubmit();
    EXPECT_TRUE(input().isShown());
    EXPECT_TRUE(tweetText().text().isEmpty());
    EXPECT_EQ(tickStates(), unticked);
}

TEST_F(SubmitTest, ClientErrorPlaysTheFailureRunAtOnce)
{
    submitTitled();
    ASSERT_TRUE(twitter.answerPost(Outcome::ClientError));
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::errorFrame);
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
    EXPECT_EQ(failureText(animation()), QStringLiteral("submitFailed"));
    EXPECT_EQ(tickStates(), unticked);
    EXPECT_TRUE(tweetText().text().isEmpty());

    // The same count as for a success, but from errorFrame: one frame short of failureEnd the
    // dialog is still open.
    clock.runFrames(SubmitProgress::failureEnd - SubmitProgress::errorFrame - 1);
    EXPECT_TRUE(dialog().isVisible());
    clock.runFrames(1);
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::restFrame);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(native.calls().filter(QStringLiteral("toast|")).isEmpty());
}

// A refusal the user can do something about is told in a toast as the failure run starts; the
// dialog looks as in any failure.
TEST_F(SubmitTest, ARefusalTheUserCanMendIsToldAsTheFailureRunStarts)
{
    using Refusal = CommunityClient::Refusal;
    // The wait is given in seconds and told in whole minutes, rounded up: 61 becomes 2 and 5
    // becomes 1, with "minute" in the singular. A wait of 0 names no time and says "later".
    const struct {
        CommunityClient::PostAnswer answer;
        QString toast; // none when empty
    } cases[] = {
        { { Outcome::ClientError, Refusal::PostLimit, 3600 },
            "You have posted as many comics as you can for now. Try again in 60 minutes." },
        { { Outcome::ClientError, Refusal::PostLimit, 61 },
            "You have posted as many comics as you can for now. Try again in 2 minutes." },
        { { Outcome::ClientError, Refusal::PostLimit, 5 },
            "You have posted as many comics as you can for now. Try again in 1 minute." },
        { { Outcome::ClientError, Refusal::PostLimit, 0 },
            "You have posted as many comics as you can for now. Try again later." },
        { { Outcome::ClientError, Refusal::Title }, "That title cannot be posted. Try another one." },
        { { Outcome::ClientError, Refusal::Clock },
            "Your device's clock is wrong, so the comic could not be sent. Set the clock and try again." },
        { { Outcome::ClientError, Refusal::None }, "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.toast.toStdString());
        // The recorded calls pile up over the cases, so only those made after this point are
        // searched for the toast.
        const qsizetype callsBefore = native.calls().size();
        submitTitled();
        ASSERT_TRUE(twitter.answerPost(test.answer));
        EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
        EXPECT_EQ(native.calls().mid(callsBefore).filter(QStringLiteral("toast|")),
            test.toast.isEmpty() ? QStringList() : QStringList { QStringLiteral("toast|") + test.toast });
        // More frames than the run has left, so the dialog is closed when the next case opens it.
        clock.runFrames(SubmitProgress::failureEnd);
        EXPECT_FALSE(dialog().isVisible());
    }
}

// Another failure is not listened to; the limit covers it, and a completion after the limit is
// ignored.
TEST_F(SubmitTest, WithoutAnAnswerTheFailureRunPlaysTenSecondsLater)
{
    submitTitled();
    ASSERT_TRUE(twitter.answerPost(Outcome::Failed));
    // One millisecond before the limit nothing has changed: the animation is held and the field
    // keeps its title, although the post has already failed. Both give way when the last
    // millisecond passes.
    clock.advance(Submit::uploadLimitMs - 1);
    EXPECT_EQ(animation().currentFrame(), SubmitProgress::startFrame);
    EXPECT_EQ(tweetText().text(), QStringLiteral("Rainy day"));

    clock.advance(1);
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
    EXPECT_EQ(tickStates(), unticked);
    EXPECT_TRUE(tweetText().text().isEmpty());
    EXPECT_TRUE(twitter.posts()[0]->dropped);
}

TEST_F(SubmitTest, ALateCompletionIsIgnored)
{
    submitTitled();
    clock.advance(Submit::uploadLimitMs);
    // The frame is read and not assumed, as the run may have moved on from errorFrame within the
    // same advance. What counts is that the late answer leaves it where it was.
    const int frame = animation().currentFrame();
    EXPECT_GE(frame, SubmitProgress::errorFrame);
    twitter.answerPost(Outcome::Completed);
    EXPECT_EQ(animation().currentFrame(), frame);
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
}

// Closing hides the dialog; the upload goes on, and its end empties the dialog opened again meanwhile
// and hides it when its run ends.
TEST_F(SubmitTest, ClosingDuringAnUploadLetsItEndAndItsRunHidesTheNewOpening)
{
    submitTitled();
    tap(*dialog().closeButton);
    EXPECT_FALSE(dialog().isVisible());
    // Closing the dialog does not drop the request, so the first post can still be answered below.
    EXPECT_FALSE(twitter.posts()[0]->dropped);
    EXPECT_TRUE(postedTitle().isEmpty()); // the new opening's slot is the input's

    openSubmit();
    // A second title and a tick give the first post's end something to clear; without them the
    // empty field and boxes would prove nothing.
    typeTitle(QStringLiteral("Second"));
    tapTick(1);
    ASSERT_TRUE(input().isShown());
    ASSERT_TRUE(twitter.answerPost(Outcome::Completed));
    EXPECT_TRUE(tweetText().text().isEmpty());
    EXPECT_EQ(tickStates(), unticked);
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("done"));

    clock.runFrames(SubmitProgress::successEnd - SubmitProgress::doneFrame);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(input().isShown());
    // The title typed in the second opening was cleared and not sent, so the first post is still
    // the single one.
    EXPECT_EQ(twitter.posts().size(), 1u);
}

// The failure says why: posting is not set up, which trying later cannot help; a later failure shows
// the sign that asks to try again.
TEST_F(SubmitTest, WithoutCredentialsTheFailureRunPlaysAtOnceAndNothingIsSent)
{
    // Taken away before the attempt, so the error run starts from the attempt itself, with no
    // answer and no wait for the limit.
    twitter.setCredentialsSet(false);
    submitTitled();
    EXPECT_TRUE(twitter.posts().empty());
    EXPECT_EQ(animation().currentLabel(), QStringLiteral("error"));
    EXPECT_EQ(failureText(animation()), QStringLiteral("submitNotSetUp"));
    EXPECT_EQ(tickStates(), unticked);
    clock.runFrames(SubmitProgress::failureEnd - SubmitProgress::errorFrame);
    EXPECT_FALSE(dialog().isVisible());
}

} // namespace
} // namespace ink
