/*
 * Checks the alerts, toasts and banners that the app draws itself as nodes on the stage. In replay
 * mode an alert either waits as a node for a scripted tap or takes an answer queued by an earlier
 * script line. In window mode the banner and the toast are checked for order and place.
 */
#include "app/AppContext.h"
#include "app/ReplayRunner.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using AlertButton = NativeServices::AlertButton;

// A replay taps the drawn alert's buttons like any node; an answer queued ahead answers the next
// alert without drawing it.
TEST(NativeDrawingTest, ReplayAlertsAreTappedOrAnsweredAhead)
{
    AppContext context({}, AppContext::Mode::Replay);
    context.start({});
    ReplayRunner runner(context);
    std::vector<AlertButton> answers;
    const auto ask = [&] {
        context.nativeServices().showAlert({ "Inkvale", "Do you want to save your comic?", "Yes", "No" },
            [&answers](AlertButton button) { answers.push_back(button); });
    };

    ask();
    ASSERT_EQ(context.stage().children().size(), 1u);
    EXPECT_EQ(context.stage().children().front()->name(), "alert");
    EXPECT_TRUE(runner.run("tap alertSecondButton\n").ok());
    EXPECT_EQ(answers, std::vector { AlertButton::Second });
    EXPECT_TRUE(context.stage().children().empty());

    // The answer must be queued before the alert is shown. It then arrives through the event
    // queue, so settle() has to run before the callback's result can be checked.
    EXPECT_TRUE(runner.run("answer yes\n").ok());
    ask();
    EXPECT_TRUE(context.stage().children().empty());
    context.settle();
    EXPECT_EQ(answers, (std::vector { AlertButton::Second, AlertButton::First }));
}

TEST(NativeDrawingTest, TheWindowDrawsTheToastAboveTheBannerStrip)
{
    AppContext context({}, AppContext::Mode::Window);
    context.nativeServices().showBanner("unit");
    context.nativeServices().showToast("Saved to camera roll");
    // A reference, not a copy, so it shows the banner gone after hideBanner.
    const auto& children = context.stage().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->name(), "banner");
    // The strip fills the bottom of the stage: 1036 + 100 = 1136. The toast has to end above 1036.
    EXPECT_EQ(children[0]->bounds(nullptr), QRectF(0, 1036, 640, 100));
    EXPECT_EQ(children[1]->name(), "toast");
    EXPECT_LT(children[1]->bounds(nullptr).bottom(), 1036);

    context.nativeServices().hideBanner();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->name(), "toast");
}

} // namespace
} // namespace ink
