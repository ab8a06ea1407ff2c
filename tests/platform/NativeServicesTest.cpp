#include "platform/DesktopNativeServices.h"
#include "platform/NativePresenter.h"
#include "platform/PngReader.h"
#include "platform/Storage.h"
#include "support/FakeNativeServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {

// Takes the addresses that QDesktopServices would hand to the desktop, so no browser starts.
class AddressCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // QDesktopServices finds this slot by the name "open" given to setUrlHandler, so renaming it
    // breaks the test at run time, not when compiling.
    void open(const QUrl& url) { opened << url.toString(); }
};

namespace {

using Permission = NativeServices::Permission;
using PermissionAnswer = NativeServices::PermissionAnswer;
using AlertButton = NativeServices::AlertButton;

// Notes each call as one line of text, in the order they come.
class RecordingPresenter : public NativePresenter {
public:
    void showAlert(const NativeServices::Alert& alert, NativeServices::AlertDone done) override
    {
        calls << "alert " + alert.title + "/" + alert.message + "/" + alert.firstButton + "/"
                + alert.secondButton;
        // Answers at once, inside the call, with the second button, so a test can tell that the
        // answer travelled back through the services.
        done(AlertButton::Second);
    }
    void showToast(const QString& text) override { calls << "toast " + text; }
    void showBanner(const QString& adUnitId) override { calls << "banner " + adUnitId; }
    void hideBanner() override { calls << "hideBanner"; }

    QStringList calls;
};

QImage solid(int width, int height, QRgb colour)
{
    // The same format that the tests convert decoded and clipboard pictures to, so that they can
    // be compared directly.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class DesktopNativeServicesTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Declared before the services, which are built on it.
    Storage storage { tmp.filePath("data"), tmp.filePath("documents") };
    DesktopNativeServices services { storage };
};

TEST_F(DesktopNativeServicesTest, SharingPutsThePictureOnTheClipboardAndNumberedFilesInTheShareFolder)
{
    const QImage red = solid(6, 4, qRgb(255, 0, 0));
    const QImage blue = solid(3, 5, qRgb(0, 0, 255));
    RecordingPresenter presenter;
    services.setPresenter(&presenter);
    services.share({ red, blue });
    EXPECT_EQ(presenter.calls,
        QStringList { "toast Copied to the clipboard and saved in "
            + QDir::toNativeSeparators(QDir(tmp.filePath("documents")).absoluteFilePath("Shared")) });
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), red);
    services.share({ blue });
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), blue);
    EXPECT_EQ(*storage.list(Storage::Root::Documents, "Shared"),
        (QStringList { "share-1.png", "share-2.png", "share-3.png" }));
    const QImage expected[] = { red, blue, blue };
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("Shared/share-%1.png").arg(i + 1);
        const Result<QImage> decoded = PngReader::decode(*storage.read(Storage::Root::Documents, name));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->convertToFormat(QImage::Format_RGB32), expected[i]) << name.toStdString();
    }
}

TEST_F(DesktopNativeServicesTest, OpensOnlyWebAddresses)
{
    AddressCatcher catcher;
    // Each scheme used below is caught, including those that must be refused, so a wrongly opened
    // address lands in the catcher's list instead of starting a program.
    const char* schemes[] = { "http", "https", "file", "ftp", "javascript", "mailto", "intent" };
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    for (const char* address : { "https://twitter.com/inkvale", "http://127.0.0.1:8080/page",
             "file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)", "mailto:a@b.c", "intent://x",
             "https://", "not an address" })
        services.openAddress(QUrl(address));
    // The handlers are global to the process and point at a local object, so they have to be
    // removed before it goes.
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    EXPECT_EQ(catcher.opened, (QStringList { "https://twitter.com/inkvale", "http://127.0.0.1:8080/page" }));
}

// Where the system has nothing to open a web address with, the user is told so.
TEST_F(DesktopNativeServicesTest, AnAddressNothingCanOpenIsToldInAToast)
{
    RecordingPresenter presenter;
    services.setPresenter(&presenter);
    services.openAddress(QUrl("https://twitter.com/inkvale"));
    EXPECT_EQ(presenter.calls, QStringList { "toast No web browser could open https://twitter.com/inkvale" });
}

TEST_F(DesktopNativeServicesTest, PermissionsAreGrantedButNeverInsideTheRequest)
{
    EXPECT_TRUE(services.hasPermission(Permission::SharedStorage));
    EXPECT_TRUE(services.hasPermission(Permission::PhotoLibrary));
    std::vector<PermissionAnswer> answers;
    services.requestPermission(Permission::PhotoLibrary, [&](PermissionAnswer a) { answers.push_back(a); });
    // The answer must not arrive while requestPermission is still running; callers can finish
    // their own work first.
    EXPECT_TRUE(answers.empty());
    // Delivers the posted answer without running an event loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answers, std::vector { PermissionAnswer::Granted });
}

TEST_F(DesktopNativeServicesTest, AlertToastAndBannerGoToThePresenterOnceOneIsSet)
{
    std::vector<AlertButton> choices;
    const NativeServices::Alert alert { "Inkvale", "Do you want to save your comic?", "Yes", "No" };
    // With no presenter set, these four calls are dropped without harm, and the alert's callback
    // is not called.
    services.showAlert(alert, [&](AlertButton b) { choices.push_back(b); });
    services.showToast("dropped");
    services.showBanner("dropped");
    services.hideBanner();
    EXPECT_TRUE(choices.empty());

    RecordingPresenter presenter;
    // The earlier calls are not kept for later: the list below holds only what came after this
    // line.
    services.setPresenter(&presenter);
    services.showAlert(alert, [&](AlertButton b) { choices.push_back(b); });
    services.showToast("Saved to camera roll");
    services.showBanner("ca-app-pub-0000000000000000/0000000000");
    services.hideBanner();
    // Media scanning is not the presenter's business, so it leaves no entry in the list below.
    services.rescanMedia("/somewhere/DCIM/Camera/1.png");

    EXPECT_EQ(presenter.calls,
        (QStringList { "alert Inkvale/Do you want to save your comic?/Yes/No", "toast Saved to camera roll",
            "banner ca-app-pub-0000000000000000/0000000000", "hideBanner" }));
    EXPECT_EQ(choices, std::vector { AlertButton::Second });
}

TEST(FakeNativeServices, AnswersFromItsQueuesOrWaitsForTheTest)
{
    FakeNativeServices fake;
    std::vector<AlertButton> choices;
    std::vector<PermissionAnswer> answers;
    const auto choose = [&](AlertButton b) { choices.push_back(b); };
    const auto answer = [&](PermissionAnswer a) { answers.push_back(a); };

    // One answer for two alerts: the first takes it at once, the second finds the queue empty and
    // stays pending until answerAlert.
    fake.queueAlertAnswer(AlertButton::First);
    fake.showAlert({ "T", "M", "Yes", "No" }, choose);
    fake.showAlert({ "T", "M", "Yes", "No" }, choose);
    EXPECT_EQ(choices, std::vector { AlertButton::First });
    EXPECT_EQ(fake.pendingAlerts(), 1);
    EXPECT_TRUE(fake.answerAlert(AlertButton::Second));
    // Nothing is waiting any more, so the call reports false and no callback runs a second time.
    EXPECT_FALSE(fake.answerAlert(AlertButton::Second));
    EXPECT_EQ(choices, (std::vector { AlertButton::First, AlertButton::Second }));

    // Unlike the desktop services, the fake starts without permissions.
    EXPECT_FALSE(fake.hasPermission(Permission::SharedStorage));
    // The queued refusal goes to the storage request, which comes first; the photo request then
    // waits and is granted by hand.
    fake.queuePermissionAnswer(PermissionAnswer::Refused);
    fake.requestPermission(Permission::SharedStorage, answer);
    fake.requestPermission(Permission::PhotoLibrary, answer);
    EXPECT_EQ(fake.pendingPermissionRequests(), 1);
    EXPECT_TRUE(fake.answerPermission(PermissionAnswer::Granted));
    EXPECT_EQ(answers, (std::vector { PermissionAnswer::Refused, PermissionAnswer::Granted }));
    // Grants are remembered for each permission apart: the refused one stays off while the granted
    // one is now held.
    EXPECT_FALSE(fake.hasPermission(Permission::SharedStorage));
    EXPECT_TRUE(fake.hasPermission(Permission::PhotoLibrary));

    fake.share({ solid(2, 2, 0), solid(1, 1, 0) });
    fake.showToast("Saved to camera roll");
    fake.rescanMedia("/d/DCIM/Camera/1.png");
    fake.openAddress(QUrl("https://twitter.com/x"));
    fake.showBanner("id");
    fake.hideBanner();
    // The log holds requests in call order, whether or not they were answered yet. A share is
    // logged by its number of pictures; looking up a permission or queueing an answer leaves no
    // entry.
    EXPECT_EQ(fake.calls(),
        (QStringList { "alert|T|M|Yes|No", "alert|T|M|Yes|No", "permission|storage", "permission|photos",
            "share|2", "toast|Saved to camera roll", "rescan|/d/DCIM/Camera/1.png",
            "open|https://twitter.com/x", "banner|id", "hideBanner" }));
    // The pictures themselves are kept as one entry for each share call, so two pictures shared
    // together make one entry of two.
    ASSERT_EQ(fake.shares().size(), 1u);
    EXPECT_EQ(fake.shares()[0].size(), 2u);
}

} // namespace
} // namespace ink

#include "NativeServicesTest.moc"
