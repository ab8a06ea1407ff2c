#include "app/AppContext.h"
#include "app/ReplayRunner.h"
#include "platform/NativePresenter.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using AlertButton = NativeServices::AlertButton;

class BannerRecorder : public NativePresenter {
public:
    void showAlert(const NativeServices::Alert&, NativeServices::AlertDone) override { calls << "alert"; }
    void showToast(const QString&) override { calls << "toast"; }
    void showBanner(const QString& adUnitId) override { calls << "banner " + adUnitId; }
    void hideBanner() override { calls << "hideBanner"; }

    QStringList calls;
};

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

    EXPECT_TRUE(runner.run("answer yes\n").ok());
    ask();
    EXPECT_TRUE(context.stage().children().empty());
    context.settle();
    EXPECT_EQ(answers, (std::vector { AlertButton::Second, AlertButton::First }));
}

TEST(NativeDrawingTest, TheWindowDrawsToastsAndPassesTheBannerOn)
{
    AppContext context({}, AppContext::Mode::Window);
    BannerRecorder banner;
    context.setNativePresenter(&banner);
    context.nativeServices().showToast("Saved to camera roll");
    context.nativeServices().showBanner("unit");
    context.nativeServices().hideBanner();
    ASSERT_EQ(context.stage().children().size(), 1u);
    EXPECT_EQ(context.stage().children().front()->name(), "toast");
    EXPECT_EQ(banner.calls, (QStringList { "banner unit", "hideBanner" }));
}

} // namespace
} // namespace ink
