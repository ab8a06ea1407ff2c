#include "export/ExportFixture.h"
#include "export/PageExport.h"
#include "panel/PanelCanvas.h"

namespace ink {

namespace {

// The hand-run clock's day is Thursday 1 January 2026 from 12:00; the editor opens 1.6 s into it.
class CameraRollTest : public ExportFixture {
protected:
    // Permission is granted before any press, so no permission request appears among the recorded
    // calls.
    void SetUp() override
    {
        ExportFixture::SetUp();
        native.setPermission(
            NativeServices::Permission::PhotoLibrary, NativeServices::PermissionAnswer::Granted);
    }

    void saveNow()
    {
        tap(*screen().cameraButton);
        clock.advance(PageExport::saveDelayMs);
    }

    // Leaves out the first recorded call, which opening the editor makes before any press.
    QStringList callsAfterBanner() const { return native.calls().mid(1); }
};

TEST_F(CameraRollTest, WritesThePictureAtTheHundredthMillisecond)
{
    tap(*screen().cameraButton);
    EXPECT_EQ(cameraState(), 2);
    clock.advance(PageExport::saveDelayMs - 1);
    EXPECT_TRUE(photos().isEmpty());
    EXPECT_EQ(cameraState(), 2);

    clock.advance(1);
    // 1.6 s plus the delay of 100 ms. The name is made from this time without padding: 2026, month
    // 0, weekday 4, then 12, 0 and 1.
    ASSERT_EQ(clock.currentDateTime(), QDateTime(QDate(2026, 1, 1), QTime(12, 0, 1, 700)));
    const QString path = photoPath(QStringLiteral("2026041201.png"));
    EXPECT_EQ(callsAfterBanner(), QStringList({ "rescan|" + path, "toast|Saved to camera roll" }));
    EXPECT_EQ(cameraState(), 1);
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(600, 880));
    EXPECT_EQ(written.pixel(300, 440), 0xFFFFFFFF) << "the page is white paper";
}

TEST_F(CameraRollTest, APressWhileBusySavesNothing)
{
    tap(*screen().cameraButton);
    clock.advance(PageExport::saveDelayMs / 2);
    tap(*screen().cameraButton);
    // A save started by the second press, at 50 ms, would be due at 150; this runs to 250.
    clock.advance(PageExport::saveDelayMs * 2);

    EXPECT_EQ(photos(), QStringList { "2026041201.png" });
    EXPECT_EQ(callsAfterBanner().filter(QStringLiteral("toast|")).size(), 1);
}

// While the photo is being written, presses reach nothing: no panel is focused nor control pressed,
// and the photo is the page, as a save without presses writes it. Once it is written, they reach the
// editor again.
TEST_F(CameraRollTest, PressesWhileBusyReachNothingAndThePhotoIsThePage)
{
    tap(*screen().cameraButton);
    tap(*screen().stripB->panels()[0]);
    tap(*screen().trashButton);
    clock.advance(PageExport::saveDelayMs);

    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_TRUE(native.calls().filter(QStringLiteral("alert|")).isEmpty());
    saveNow();
    EXPECT_EQ(QImage(photoPath("2026041201.png")), QImage(photoPath("2026041201-2.png")));
    tap(*screen().stripB->panels()[0]);
    EXPECT_FALSE(editor->state().pageMode);
}

// Saves in the same second would give one name; each photo keeps its own file.
TEST_F(CameraRollTest, ATakenNameGetsTheNextNumber)
{
    saveNow();
    const QByteArray first = storage.read(Storage::Root::Documents, "DCIM/Camera/2026041201.png").value();
    saveNow();
    saveNow();

    // The saves fall at 1.7, 1.8 and 1.9 s, all within second 1. In the listing "-" sorts before
    // ".", so the copies come ahead of the first photo.
    EXPECT_EQ(photos(), QStringList({ "2026041201-2.png", "2026041201-3.png", "2026041201.png" }));
    EXPECT_EQ(storage.read(Storage::Root::Documents, "DCIM/Camera/2026041201.png").value(), first);
    EXPECT_EQ(callsAfterBanner().filter(QStringLiteral("rescan|")),
        QStringList({ "rescan|" + photoPath("2026041201.png"), "rescan|" + photoPath("2026041201-2.png"),
            "rescan|" + photoPath("2026041201-3.png") }));
}

// A file where the photo folder should be: nothing is written, and the user is told.
TEST_F(CameraRollTest, AFailedWriteSaysSoAndEndsTheBusyState)
{
    ASSERT_TRUE(storage.makeFolder(Storage::Root::Documents, QStringLiteral("DCIM")).ok());
    ASSERT_TRUE(storage.write(Storage::Root::Documents, QStringLiteral("DCIM/Camera"), "not a folder").ok());

    saveNow();

    EXPECT_EQ(callsAfterBanner(), QStringList { "toast|Could not save to camera roll" });
    EXPECT_EQ(cameraState(), 1);
    EXPECT_EQ(
        storage.list(Storage::Root::Documents, QStringLiteral("DCIM")).value(), QStringList { "Camera" });
}

} // namespace

} // namespace ink
