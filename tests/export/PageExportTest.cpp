#include "export/PageExport.h"

#include "export/ExportFixture.h"
#include "panel/FullPanel.h"

#include <optional>

namespace ink {

namespace {

using Permission = NativeServices::Permission;
using Answer = NativeServices::PermissionAnswer;

class PageExportTest : public ExportFixture { };

// The page drawn as the display draws it, once with the controls and once without them: some of them
// lie over the page, and the picture is the second.
TEST_F(PageExportTest, PagePictureIsThePageWithoutTheControlsAndTheControlsStayShown)
{
    native.setPermission(Permission::SharedStorage, Answer::Granted);
    const auto drawPage = [this] {
        const RasterPtr page = Raster::create(600, 880, Transparency::Opaque);
        page->draw(*editor, QTransform::fromTranslate(-20, 0), Smoothing::On);
        return page->image();
    };
    const QImage withControls = drawPage();
    for (const NodePtr& control : screen().pageControls())
        control->setVisible(false);
    const QImage withoutControls = drawPage();
    for (const NodePtr& control : screen().pageControls())
        control->setVisible(true);

    tap(*screen().outputButton);

    ASSERT_EQ(native.shares().size(), 1u);
    EXPECT_EQ(sharedPicture().size(), QSize(600, 880));
    EXPECT_EQ(sharedPicture(), withoutControls);
    EXPECT_NE(sharedPicture(), withControls);
    for (const NodePtr& control : screen().pageControls())
        EXPECT_TRUE(control->isVisible()) << control->name().toStdString();
}

const QString savedToast = QStringLiteral("toast|Saved to camera roll");

// A share or a save goes ahead when its permission is granted, at once or once asked; a refusal or an
// open question does nothing at all.
struct PermissionCase {
    const char* button;
    Permission permission;
    bool granted;
    std::optional<Answer> answer;
    QStringList calls;
};

// The button and what became of the permission: "cameraButtonAskedRefused".
std::string caseName(const PermissionCase& c)
{
    const char* outcome = c.granted    ? "Granted"
        : !c.answer                    ? "AskedUnanswered"
        : *c.answer == Answer::Granted ? "AskedGranted"
                                       : "AskedRefused";
    return c.button + std::string(outcome);
}

void PrintTo(const PermissionCase& c, std::ostream* os)
{
    *os << caseName(c);
}

class ExportPermissionTest : public ExportFixture, public ::testing::WithParamInterface<PermissionCase> { };

TEST_P(ExportPermissionTest, GoesOnOnlyOnceGranted)
{
    const PermissionCase& c = GetParam();
    native.setPermission(c.permission, c.granted ? Answer::Granted : Answer::Refused);
    if (c.answer)
        native.queuePermissionAnswer(*c.answer);
    const QString button = QString::fromLatin1(c.button);
    tap(*(button == u"outputButton" ? screen().outputButton : screen().cameraButton));
    const bool saves = c.calls.contains(savedToast);
    EXPECT_EQ(cameraState(), saves ? 2 : 1);
    clock.advance(PageExport::saveDelayMs);

    QStringList expected = c.calls;
    expected.replaceInStrings(QStringLiteral("PHOTO"), photoPath(QStringLiteral("2026041201.png")));
    EXPECT_EQ(native.calls().mid(1), expected) << "after the banner";
    EXPECT_EQ(cameraState(), 1);
    EXPECT_EQ(photos().size(), saves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExportPermissionTest,
    ::testing::Values(PermissionCase { "outputButton", Permission::SharedStorage, true, {}, { "share|1" } },
        PermissionCase { "outputButton", Permission::SharedStorage, false, Answer::Granted,
            { "permission|storage", "share|1" } },
        PermissionCase {
            "outputButton", Permission::SharedStorage, false, Answer::Refused, { "permission|storage" } },
        PermissionCase { "outputButton", Permission::SharedStorage, false, {}, { "permission|storage" } },
        PermissionCase { "cameraButton", Permission::PhotoLibrary, true, {}, { "rescan|PHOTO", savedToast } },
        PermissionCase { "cameraButton", Permission::PhotoLibrary, false, Answer::Granted,
            { "permission|photos", "rescan|PHOTO", savedToast } },
        PermissionCase {
            "cameraButton", Permission::PhotoLibrary, false, Answer::Refused, { "permission|photos" } },
        PermissionCase { "cameraButton", Permission::PhotoLibrary, false, {}, { "permission|photos" } }),
    [](const auto& info) { return caseName(info.param); });

// What is shared is the page as it was at the press, not as it is when the answer comes.
TEST_F(PageExportTest, ALaterAnswerSharesThePictureOfThePress)
{
    tap(*screen().outputButton);
    const PanelCanvas& panel = *screen().stripB->panel1;
    panel.canvasBitmap->fillAll(0xFF000000);
    const QPoint onPanel = panel.bounds(nullptr).center().toPoint() - QPoint(20, 0);

    ASSERT_TRUE(native.answerPermission(Answer::Granted));
    ASSERT_EQ(native.shares().size(), 1u);
    EXPECT_EQ(sharedPicture().pixel(onPanel), 0xFFFFFFFF);
}

} // namespace

} // namespace ink
