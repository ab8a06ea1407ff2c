/*
 * Checks the layer that lets a script answer for the phone or desktop. It wraps another set of
 * native services and passes calls on to it, unless an answer is queued, in which case it replies
 * itself through the event queue. Web addresses are kept in a list instead of being passed on. The
 * fake desktop records its calls as text, which shows what got through.
 */
#include "app/ReplayNativeServices.h"

#include "support/FakeNativeServices.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ink {
namespace {

using Services = NativeServices;

class ReplayNativeServicesTest : public ::testing::Test {
protected:
    // Declared before the services that wrap it, so it exists when they are built and outlives
    // them.
    FakeNativeServices desktop;
    ReplayNativeServices services { desktop };
};

TEST_F(ReplayNativeServicesTest, WithoutQueuedAnswersEverythingGoesToTheDesktop)
{
    desktop.setPermission(Services::Permission::SharedStorage, Services::PermissionAnswer::Granted);
    EXPECT_TRUE(services.hasPermission(Services::Permission::SharedStorage));
    EXPECT_FALSE(services.hasPermission(Services::Permission::PhotoLibrary));
    services.showAlert({ "t", "m", "Yes", "No" }, [](Services::AlertButton) {});
    services.requestPermission(Services::Permission::PhotoLibrary, [](Services::PermissionAnswer) {});
    services.share({ QImage(2, 2, QImage::Format_RGB32) });
    services.showToast("saved");
    services.rescanMedia("/x.png");
    services.showBanner("unit");
    services.hideBanner();
    // The calls are listed in order with their arguments. The hasPermission queries leave no
    // entry.
    EXPECT_EQ(desktop.calls(),
        (QStringList { "alert|t|m|Yes|No", "permission|photos", "share|1", "toast|saved", "rescan|/x.png",
            "banner|unit", "hideBanner" }));
    EXPECT_EQ(desktop.pendingAlerts(), 1);
}

TEST_F(ReplayNativeServicesTest, QueuedAnswersComeThroughTheEventQueueInOrder)
{
    std::vector<Services::AlertButton> buttons;
    std::vector<Services::PermissionAnswer> permissions;
    services.queueAlertAnswer(false);
    services.queuePermissionAnswer(true);
    services.queuePermissionAnswer(false);
    desktop.setPermission(Services::Permission::SharedStorage, Services::PermissionAnswer::Granted);
    // While a permission answer is queued the permission counts as not held, even though the
    // desktop has granted it. Otherwise the app would not ask and the answer would go unused.
    EXPECT_FALSE(services.hasPermission(Services::Permission::SharedStorage));

    services.showAlert({}, [&](Services::AlertButton b) { buttons.push_back(b); });
    services.showAlert(
        {}, [&](Services::AlertButton b) { buttons.push_back(b); }); // none left: the desktop's
    for (int i = 0; i < 2; ++i)
        services.requestPermission(Services::Permission::SharedStorage,
            [&](Services::PermissionAnswer a) { permissions.push_back(a); });
    EXPECT_TRUE(buttons.empty());
    EXPECT_TRUE(permissions.empty());
    // Runs the posted callbacks. Before this no answer may have arrived, since callers must not be
    // called back from inside their own request.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(buttons, (std::vector { Services::AlertButton::Second }));
    EXPECT_EQ(permissions,
        (std::vector { Services::PermissionAnswer::Granted, Services::PermissionAnswer::Refused }));
    // Just the second alert, with four empty texts, reached the desktop, which leaves it
    // unanswered. Both permission requests were met from the queue.
    EXPECT_EQ(desktop.calls(), (QStringList { "alert||||" }));
    EXPECT_TRUE(services.hasPermission(Services::Permission::SharedStorage));
}

TEST_F(ReplayNativeServicesTest, WebAddressesAreRecordedNotOpened)
{
    services.openAddress(QUrl("https://example.com/"));
    services.openAddress(QUrl("https://example.com/b"));
    EXPECT_TRUE(desktop.calls().isEmpty());
    EXPECT_EQ(services.openedAddresses(), (QStringList { "https://example.com/", "https://example.com/b" }));
}

} // namespace
} // namespace ink
