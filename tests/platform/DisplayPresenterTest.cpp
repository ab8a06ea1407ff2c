/*
 * Drives a DisplayPresenter on a real Stage and checks the alerts, toasts and banner it puts
 * there. Presses go in through the stage at the positions where nodes are drawn, and time moves
 * only when a test advances the Clock, so fades can be checked frame by frame. The fixture's paper
 * lies under everything and counts the presses that get through, which shows whether a drawing
 * blocks input. Results are read from the answers list, from the order of the stage's children
 * and, in one test, from rendered pixels.
 */
#include "platform/DisplayPresenter.h"

#include "display/Graphics.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "display/TextLine.h"
#include "platform/AlertCard.h"
#include "platform/BannerStrip.h"
#include "platform/TextBlock.h"
#include "platform/Toast.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace ink {
namespace {

using AlertButton = NativeServices::AlertButton;
using Alert = NativeServices::Alert;

QPointF centre(const Node& node)
{
    return node.bounds(nullptr).center();
}

// The texts of a node's lines, top to bottom.
QStringList lineTexts(const Node& node)
{
    QStringList texts;
    // Looks at direct children only, so callers must pass the node that holds the lines itself.
    // The kind check is what makes the static_cast valid.
    for (const NodePtr& child : node.children())
        if (child->kind() == NodeKind::TextLine)
            texts << static_cast<const TextLine&>(*child).text();
    return texts;
}

bool inside(const QRectF& outer, const QRectF& inner)
{
    // Allows half a unit on each side for rounding: with an outer right edge at 100, an inner one
    // at 100.4 passes and one at 100.6 fails.
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

// A stage covered by the app's paper, which counts the presses that reach it.
class DisplayPresenterTest : public ::testing::Test {
protected:
    // The white rectangle fills the whole 640 by 1136 stage, so a press anywhere lands on the
    // paper unless something above it takes the press.
    DisplayPresenterTest()
    {
        auto shape = make<Graphics>();
        shape->beginFill(0xFFFFFF);
        shape->moveTo(0, 0);
        shape->lineTo(640, 0);
        shape->lineTo(640, 1136);
        shape->lineTo(0, 1136);
        shape->endFill();
        paper->setName("paper");
        paper->addChild(shape);
        m_paperPress = paper->addEventListener(EventType::PointerDown, [this](Event&) { ++paperPresses; });
        stage.addChild(paper);
    }

    void tap(const QPointF& at)
    {
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
    // Needs an alert on show, since the card is dereferenced unchecked. The position is worked out
    // before the press, so it does not matter that the release may take the card away.
    void tap(AlertButton which) { tap(centre(*presenter.alert()->button(which))); }

    // Gives a callback that notes who was answered and how: record("save") adds "save first" or
    // "save second". The name is held by value, as callbacks may run long after this returns.
    NativeServices::AlertDone record(const QString& name)
    {
        return [this, name](AlertButton button) {
            answers << name + (button == AlertButton::First ? " first" : " second");
        };
    }

    // Later children are drawn over earlier ones, so the last is the one in front. The paper keeps
    // the list from being empty.
    const NodePtr& top() const { return stage.children().back(); }

    // The stage is built on this clock, so the clock has to be declared first.
    Clock clock;
    std::shared_ptr<Stage> stagePtr = make<Stage>(clock); // held like the app's, so events reach it
    Stage& stage = *stagePtr;
    NodePtr paper = make<Node>();
    int paperPresses = 0;
    Subscription m_paperPress;
    QStringList answers;
    // Declared last so that it is destroyed first, while the stage it draws on and the answers its
    // callbacks write to still exist.
    DisplayPresenter presenter { stage };
};

TEST_F(DisplayPresenterTest, AlertCoversTheStageUntilAButtonAnswersIt)
{
    const std::pair<AlertButton, QString> cases[] { { AlertButton::First, "save first" },
        { AlertButton::Second, "save second" } };
    // The same presenter serves both rounds, so the second also shows that an answered alert
    // leaves room for a new one.
    for (const auto& [button, answer] : cases) {
        SCOPED_TRACE(answer.toStdString());
        answers.clear();
        paperPresses = 0;
        presenter.showAlert({ "Inkvale", "Do you want to save your comic?", "Yes", "No" }, record("save"));
        // Holds its own share of the card, which lets the test look at it after the presenter has
        // dropped it.
        const std::shared_ptr<AlertCard> alert = presenter.alert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(top(), alert);
        EXPECT_EQ(lineTexts(*alert->card()->childByName("alertTitle")), QStringList { "Inkvale" });
        EXPECT_EQ(lineTexts(*alert->button(AlertButton::First)), QStringList { "Yes" });
        EXPECT_EQ(lineTexts(*alert->button(AlertButton::Second)), QStringList { "No" });

        // Two points on the backdrop near opposite ends of the stage and one on the card away from
        // the buttons: none may answer, and none may reach the paper.
        for (const QPointF at : { QPointF(5, 5), QPointF(320, 1130), centre(*alert->card()) })
            tap(at);
        EXPECT_EQ(paperPresses, 0);
        EXPECT_TRUE(answers.isEmpty());

        tap(button);
        EXPECT_EQ(answers, QStringList { answer });
        EXPECT_EQ(presenter.alert(), nullptr);
        EXPECT_EQ(alert->stage(), nullptr);
        // The point that was blocked before now reaches the paper, so no invisible cover was left
        // behind.
        tap(QPointF(5, 5));
        EXPECT_EQ(paperPresses, 1);
        EXPECT_EQ(answers, QStringList { answer }); // answered once
    }
}

TEST_F(DisplayPresenterTest, AButtonAnswersOnlyWhenPressedAndReleasedOnIt)
{
    presenter.showAlert({ "t", "m", "Yes", "No" }, record("a"));
    // Both positions are taken once, while the card is up, and stay good because no miss closes
    // it.
    const QPointF first = centre(*presenter.alert()->button(AlertButton::First));
    const QPointF second = centre(*presenter.alert()->button(AlertButton::Second));
    const std::pair<QPointF, QPointF> misses[] {
        { first, QPointF(5, 5) }, // released on the backdrop
        { first, second }, // released on the other button
        { QPointF(5, 5), first }, // pressed elsewhere
    };
    // All three misses go to the same alert. Had one of them answered it, the checks below would
    // find an answer and no alert.
    for (const auto& [down, up] : misses) {
        stage.pointerDown(down);
        stage.pointerUp(up);
    }
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_NE(presenter.alert(), nullptr);
    EXPECT_EQ(presenter.alert()->button(AlertButton::First)->alpha(), 1); // let go, not held
    stage.pointerDown(second);
    EXPECT_LT(presenter.alert()->button(AlertButton::Second)->alpha(), 1); // held
    stage.pointerUp(second);
    EXPECT_EQ(answers, QStringList { "a second" });
}

TEST_F(DisplayPresenterTest, AlertsShowOneAtATimeInTheOrderTheyCame)
{
    // The answer to A asks for C while B is already waiting, so C has to line up behind B rather
    // than take the place A has just left. This also shows that showAlert can be called from
    // inside an answer.
    presenter.showAlert({ "A", "", "1", "2" }, [this](AlertButton button) {
        record("A")(button);
        presenter.showAlert({ "C", "", "1", "2" }, record("C")); // asked by the answer
    });
    presenter.showAlert({ "B", "", "1", "2" }, record("B"));
    // The count covers B alone; the alert on show is not waiting.
    EXPECT_EQ(presenter.waitingAlerts(), 1);
    for (const QString title : { "A", "B", "C" }) {
        ASSERT_NE(presenter.alert(), nullptr);
        EXPECT_EQ(lineTexts(*presenter.alert()->card()->childByName("alertTitle")), QStringList { title });
        // The alert must be on the stage exactly once, and the next line allows just the paper
        // beside it, so waiting alerts are not drawn.
        EXPECT_EQ(std::count(stage.children().begin(), stage.children().end(), presenter.alert()), 1);
        EXPECT_EQ(stage.children().size(), 2u);
        // B gets the other button so that the list of answers would reveal a mix-up between
        // callbacks.
        tap(title == "B" ? AlertButton::First : AlertButton::Second);
    }
    EXPECT_EQ(answers, (QStringList { "A second", "B first", "C second" }));
    EXPECT_EQ(presenter.alert(), nullptr);
    EXPECT_EQ(stage.children().size(), 1u);
}

// Long texts wrap inside the card in either direction, and labels too long for their button shrink
// into it; the leading button stands where the message starts.
TEST_F(DisplayPresenterTest, TextsStayInsideTheCardInEitherDirection)
{
    struct Case {
        const char* name;
        Alert alert;
        bool rightToLeft;
    };
    const Case cases[] {
        { "english",
            { "Inkvale",
                "Do you want to save your comic before the page is cleared? Everything drawn is lost.", "Yes",
                "No" },
            false },
        { "arabic",
            { "إنكفيل", "هل تريد حفظ القصة المصورة قبل مسح الصفحة؟ سيضيع كل ما رسمته إن لم تحفظها.", "نعم",
                "لا" },
            true },
        { "long labels", { "", "Save?", "Save it to the gallery first", "Throw everything away now" },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty callback is allowed: the buttons still close the alert, with nobody told.
        presenter.showAlert(c.alert, {});
        const std::shared_ptr<AlertCard> alert = presenter.alert();
        const QRectF card = alert->card()->bounds(nullptr);
        const NodePtr message = alert->card()->childByName("alertMessage");
        ASSERT_NE(message, nullptr);
        // The lines are joined with nothing between them, so wrapping has to keep the space at
        // each break as part of a line.
        EXPECT_EQ(lineTexts(*message).join(""), c.alert.message);
        EXPECT_EQ(alert->card()->childByName("alertTitle") != nullptr, !c.alert.title.isEmpty());
        for (const NodePtr& node : alert->card()->children())
            EXPECT_TRUE(inside(card, node->bounds(nullptr))) << node->name().toStdString();
        for (AlertButton which : { AlertButton::First, AlertButton::Second }) {
            const NodePtr& button = alert->button(which);
            // The last child of a button is its label, which is what has to shrink to fit.
            EXPECT_TRUE(inside(button->bounds(nullptr), button->children().back()->bounds(nullptr)));
        }
        const double firstX = centre(*alert->button(AlertButton::First)).x();
        const double secondX = centre(*alert->button(AlertButton::Second)).x();
        // In Arabic the first button stands on the right, so its centre has the larger x.
        EXPECT_EQ(firstX > secondX, c.rightToLeft);
        // Closes this alert before the next round; otherwise the next one would only wait and
        // alert() would still give this card.
        tap(AlertButton::First);
    }
}

TEST_F(DisplayPresenterTest, ToastShowsAboveTheBannerPlaceThenFadesAndLeaves)
{
    presenter.showToast("Saved to camera roll");
    const std::shared_ptr<Toast> toast = presenter.toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(top(), toast);
    EXPECT_EQ(lineTexts(*toast->children().back()), QStringList { "Saved to camera roll" });
    const QRectF placed = toast->bounds(nullptr);
    EXPECT_NEAR(placed.center().x(), 320, 0.5);
    // The toast keeps clear of the banner's place even though no banner is shown here.
    EXPECT_NEAR(placed.bottom(), 1136 - BannerStrip::height - DisplayPresenter::toastMargin, 0.5);
    EXPECT_LT(placed.width(), 640);

    // The toast was shown at time 0, so its times can be used directly as clock times. Up to this
    // moment it is fully opaque.
    clock.advanceTo(DisplayPresenter::toastMs - DisplayPresenter::toastFadeMs);
    EXPECT_EQ(toast->alpha(), 1);
    double before = 1;
    // Steps frame by frame while the next frame still falls before the end. The opacity must drop
    // at each step without reaching zero, so the toast does not vanish early.
    while (clock.now() + Clock::frameInterval < DisplayPresenter::toastMs) {
        clock.runFrames(1);
        EXPECT_LT(toast->alpha(), before);
        EXPECT_GT(toast->alpha(), 0);
        before = toast->alpha();
    }
    EXPECT_NE(toast->stage(), nullptr);
    clock.advanceTo(DisplayPresenter::toastMs);
    EXPECT_EQ(toast->stage(), nullptr);
    EXPECT_EQ(presenter.toast(), nullptr);
    // A finished toast must also let go of its frame handler, or the stage would go on calling it.
    EXPECT_EQ(stage.frameHandlerCount(), 0u);
}

TEST_F(DisplayPresenterTest, ANewToastReplacesTheOldOneAndShowsItsFullTime)
{
    presenter.showToast("first");
    clock.advance(DisplayPresenter::toastMs - 100); // fading
    const std::shared_ptr<Toast> first = presenter.toast();
    presenter.showToast("second");
    presenter.showToast(""); // nothing to show: the second stays
    const std::shared_ptr<Toast> second = presenter.toast();
    EXPECT_EQ(first->stage(), nullptr);
    EXPECT_EQ(lineTexts(*second->children().back()), QStringList { "second" });
    EXPECT_EQ(stage.children().size(), 2u);

    // Time counts from when the second toast was shown. Had it inherited the first one's end, it
    // would have gone after 100 ms.
    clock.advance(DisplayPresenter::toastMs - DisplayPresenter::toastFadeMs);
    EXPECT_EQ(second->alpha(), 1);
    EXPECT_EQ(second->stage(), &stage);
    clock.advance(DisplayPresenter::toastFadeMs);
    EXPECT_EQ(second->stage(), nullptr);
}

TEST_F(DisplayPresenterTest, ToastLetsPressesThroughAndStaysAboveAnAlert)
{
    presenter.showToast("Saved to camera roll");
    // The toast takes no input: a press on its centre lands on the paper beneath.
    tap(centre(*presenter.toast()));
    EXPECT_EQ(paperPresses, 1);
    presenter.showAlert({ "t", "m", "Yes", "No" }, {});
    // The alert was added later, yet it goes in below the toast that is already up.
    EXPECT_EQ(top(), presenter.toast());
    EXPECT_EQ(stage.children().size(), 3u);
}

TEST_F(DisplayPresenterTest, DrawsTheBackdropCardButtonsAndToast)
{
    presenter.showAlert({ "Inkvale", "Do you want to save your comic?", "Yes", "No" }, {});
    presenter.showToast("Saved to camera roll");
    // As large as the stage and drawn without a transform, so stage positions serve as pixel
    // positions. A new QImage has undefined pixels, but the paper covers them all.
    QImage image(640, 1136, QImage::Format_RGB32);
    QPainter painter(&image);
    Renderer::render(painter, stage, QTransform());
    // Painting has to be finished before the pixels are read.
    painter.end();

    const auto pixel = [&image](const QPointF& at) { return QColor(image.pixel(at.toPoint())); };
    const QRectF card = presenter.alert()->card()->bounds(nullptr);
    const QRectF toast = presenter.toast()->bounds(nullptr);
    // White paper would have a lightness of 255, so anything under 160 shows the backdrop over it.
    EXPECT_LT(pixel({ 5, 5 }).lightness(), 160); // the paper dimmed
    EXPECT_EQ(pixel(card.topLeft() + QPointF(18, card.height() / 2)), QColor(0xFFF8EE));
    EXPECT_EQ(pixel(card.topLeft() + QPointF(card.width() / 2, 1.5)), QColor(0x2B2D42)); // outline
    // Two units in from the card's corner the backdrop still shows, because the rounding cuts the
    // corner off.
    EXPECT_EQ(pixel(card.topLeft() + QPointF(2, 2)).lightness(), pixel({ 5, 5 }).lightness()); // round
    const QRectF yes = presenter.alert()->button(AlertButton::First)->bounds(nullptr);
    EXPECT_EQ(pixel(yes.topLeft() + QPointF(40, 12)), QColor(0xEF6F6C));
    EXPECT_LT(pixel(toast.topLeft() + QPointF(16, toast.height() / 2)).lightness(), 80);
}

TEST_F(DisplayPresenterTest, BannerStripHoldsTheBottomOfTheStageUntilHidden)
{
    presenter.showBanner("");
    EXPECT_EQ(presenter.banner(), nullptr); // no ad unit: nothing to stand for
    presenter.showBanner("ca-app-pub-0000000000000000/0000000000");
    ASSERT_NE(presenter.banner(), nullptr);
    EXPECT_EQ(top(), presenter.banner());
    EXPECT_EQ(
        presenter.banner()->bounds(nullptr), QRectF(0, 1136 - BannerStrip::height, 640, BannerStrip::height));
    presenter.showAlert({ "Inkvale", "Save?", "Yes", "No" }, {});
    EXPECT_EQ(top(), presenter.alert()); // an alert covers the banner too
    presenter.hideBanner();
    // The presenter still hands out the banner after hiding it; what changes is that it has no
    // parent and so is off the stage.
    EXPECT_EQ(presenter.banner()->parent(), nullptr);
}

TEST_F(DisplayPresenterTest, APresenterThatGoesTakesItsDrawingsAlong)
{
    // A second presenter on the fixture's stage, held by pointer so that the test can end its life
    // early.
    auto gone = std::make_unique<DisplayPresenter>(stage);
    gone->showAlert({ "t", "m", "Yes", "No" }, record("dropped"));
    gone->showToast("fading");
    // Moves into the fade, so the toast is still running on the clock when its presenter goes.
    clock.advance(DisplayPresenter::toastMs - 100);
    gone.reset();
    EXPECT_EQ(stage.children().size(), 1u);
    // Runs past the toast's end: anything still scheduled for the gone presenter would fire now.
    clock.advance(DisplayPresenter::toastMs);
    tap(QPointF(320, 568));
    EXPECT_EQ(paperPresses, 1);
    // An alert that goes with its presenter is dropped without an answer.
    EXPECT_TRUE(answers.isEmpty());
}

} // namespace
} // namespace ink
