/*
 * Taps controls on the editor's stage and checks which dispatcher rows answer and in what order.
 * Most tests swap the rows' actions for a recorder, so a tap leaves a list of rows to compare and
 * the editor's mode changes only where a test sets it. The last two tests use the plain fixture
 * instead, because they need panels to gain focus for the steps that run on release. Each of them
 * opens the editor first and connects its own handlers afterwards.
 */
#include "EditorFixture.h"
#include "display/MultiStateControl.h"
#include "editor/Artwork.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {
namespace {

using Rows = std::vector<ClickRow>;

// Records the rows that fire, in order, in place of their actions.
class Dispatch : public EditorFixture {
protected:
    // Rows are numbered without gaps from 1 to rowCount, so the loop reaches each by casting its
    // number. The recorders are connected after the editor is open, which keeps the press that
    // leaves the main menu out of the record.
    void SetUp() override
    {
        openEditorSeenHelp();
        for (int row = 1; row <= ClickDispatcher::rowCount; ++row) {
            const auto which = static_cast<ClickRow>(row);
            editor->dispatcher().connect(which, [this, which](const NodePtr&) { fired.push_back(which); });
        }
    }

    // A control of that name on top of the screen, inside a parent of the given name.
    NodePtr placeControl(const QString& name, const QString& parentName = QStringLiteral("bar"))
    {
        auto parent = make<Node>();
        parent->setName(parentName);
        // The artwork and place are the same for each case, so only the control's name and its
        // parent's name can make the results differ.
        NodePtr control = Artwork::button(name, QStringLiteral("goPageButton"), QRectF(300, 500, 60, 60));
        parent->addChild(control);
        editor->addChild(parent);
        return control;
    }

    // Grows over the taps of one test; a test that taps again after a row has fired clears it
    // first if it wants the new rows alone.
    Rows fired;
};

// One case of the table: a control's name, its parent's name and the exact rows expected. Empty
// rows mean the press must fire nothing.
struct NamedPress {
    const char* name;
    const char* parent;
    Rows rows;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// NamedPress. Without it a failing case would be printed as raw bytes.
void PrintTo(const NamedPress& value, std::ostream* os)
{
    *os << value.name;
}

class DispatchByName : public Dispatch, public ::testing::WithParamInterface<NamedPress> { };

// The whole list is compared, so a missing row, an extra one, a repeat or a swapped order fails
// the case.
TEST_P(DispatchByName, FiresItsRowsInTableOrder)
{
    const NamedPress& press = GetParam();
    tap(*placeControl(QString::fromLatin1(press.name), QString::fromLatin1(press.parent)));
    EXPECT_EQ(fired, press.rows);
}

using R = ClickRow;
// A known tool in buttonsList fires three rows: the list's, its own, then ToolChosen. An unknown
// name there fires only the list's. The generator at the end joins both names, giving
// brushButtonInbuttonsList for the first case; GoogleTest wants these names unique and free of
// punctuation, so a pair of names can stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Rows, DispatchByName,
    ::testing::Values(
        NamedPress { "brushButton", "buttonsList", { R::ToolList, R::BrushButton, R::ToolChosen } },
        NamedPress { "clearButton", "buttonsList", { R::ToolList, R::ClearButton, R::ToolChosen } },
        NamedPress { "bucketButton", "buttonsList", { R::ToolList, R::BucketButton, R::ToolChosen } },
        NamedPress { "markerButton", "buttonsList", { R::ToolList, R::MarkerButton, R::ToolChosen } },
        NamedPress { "pencilButton", "buttonsList", { R::ToolList, R::PencilButton, R::ToolChosen } },
        NamedPress { "selectionButton", "buttonsList", { R::ToolList, R::SelectionButton, R::ToolChosen } },
        NamedPress { "zoomButton", "buttonsList", { R::ToolList, R::ZoomButton, R::ToolChosen } },
        NamedPress { "otherButton", "buttonsList", { R::ToolList } },
        NamedPress { "textFiled", "bar", { R::CaptionField } },
        NamedPress { "copyButton", "mList", { R::CopyButton } },
        NamedPress { "pasteButton", "mList", {} }, // nothing copied yet
        NamedPress { "unDoButton", "mList", { R::UnDoButton } },
        NamedPress { "doButton", "mList", { R::DoButton } },
        NamedPress { "goPageButton", "buttons", { R::GoPageButton } },
        NamedPress { "goOneButtonStripB", "bar", { R::LayoutButton } },
        NamedPress { "goTwoButtonStripC", "bar", { R::LayoutButton } },
        NamedPress { "panel1", "bar", {} }, // named like a panel, but none of the page
        NamedPress { "somethingElse", "bar", {} }),
    [](const auto& info) { return std::string(info.param.name) + "In" + info.param.parent; });

TEST_F(Dispatch, PasteFiresOnlyOnceSomethingHasBeenCopied)
{
    const NodePtr paste = placeControl(QStringLiteral("pasteButton"), QStringLiteral("mList"));
    tap(*paste);
    EXPECT_TRUE(fired.empty());
    // Any raster will do here, since the row depends on there being a copy and not on its pixels.
    editor->history().copy(Raster::create(4, 4, Transparency::Opaque));
    tap(*paste);
    EXPECT_EQ(fired, Rows { R::PasteButton });
}

TEST_F(Dispatch, EachPageCommandFiresItsOwnRow)
{
    // Two pairs of controls share a row: output and camera both export, and strip A's two layout
    // buttons both fire LayoutButton.
    const std::vector<std::pair<NodePtr, ClickRow>> commands { { editor->editorScreen().trashButton,
                                                                   R::TrashButton },
        { editor->editorScreen().outputButton, R::ExportButton },
        { editor->editorScreen().cameraButton, R::ExportButton },
        { editor->editorScreen().addToGalleryButton, R::AddToGalleryButton },
        { editor->editorScreen().showGalleryButton, R::ShowGalleryButton },
        { editor->editorScreen().submitToTwitter, R::SubmitToTwitter },
        { editor->editorScreen().homeButton, R::HomeButton },
        { editor->editorScreen().goOneButtonStripA, R::LayoutButton },
        { editor->editorScreen().goTwoButtonStripA, R::LayoutButton } };
    for (const auto& [control, row] : commands) {
        // Without this the rows of earlier controls would pile up and the comparison with a single
        // row would fail from the second control on.
        fired.clear();
        tap(*control);
        EXPECT_EQ(fired, Rows { row }) << control->name().toStdString();
    }
}

TEST_F(Dispatch, APanelOfThePageFiresOnlyInPageModeWithNoTweenRunning)
{
    tap(*editor->editorScreen().stripA->panel2);
    // The recorder does not focus the panel, so the page is still in page mode for the checks that
    // follow.
    EXPECT_EQ(fired, Rows { R::PagePanel });

    fired.clear();
    editor->state().ready = false;
    tap(*editor->editorScreen().stripA->panel3);
    EXPECT_TRUE(fired.empty());

    // Ready again, so that leaving page mode is the only thing left that can hold the row back.
    editor->state().ready = true;
    editor->state().pageMode = false;
    tap(*editor->editorScreen().stripA->panel3);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Dispatch, PressesOnThePaperAroundThePageFireNothing)
{
    tap(QPointF(10, 10));
    tap(QPointF(320, 1030));
    EXPECT_TRUE(fired.empty());
}

// The editor's own handlers come first on the stage, in their order; later ones run after them.
TEST_F(EditorFixture, StageHandlersRunInRegistrationOrder)
{
    openEditorSeenHelp();
    std::vector<std::string> log;
    // Connecting here displaces the row's usual action, so the handler has to focus the panel
    // itself. Otherwise no panel would be focused at the release and the two release steps would
    // log nothing.
    editor->dispatcher().connect(ClickRow::PagePanel, [&](const NodePtr& pressed) {
        log.push_back("stageClick");
        editor->panelFocus().focus(std::static_pointer_cast<PanelCanvas>(pressed));
    });
    editor->connectRelease(
        EditorRoot::ReleaseStep::CommitFocusedPanel, [&](PanelCanvas&) { log.push_back("commit"); });
    editor->connectRelease(
        EditorRoot::ReleaseStep::StopDragStickers, [&](PanelCanvas&) { log.push_back("stopDrag"); });
    const Subscription laterDown
        = stage->addEventListener(EventType::PointerDown, [&](Event&) { log.push_back("laterDown"); });
    const Subscription laterUp
        = stage->addEventListener(EventType::PointerUp, [&](Event&) { log.push_back("laterUp"); });

    tap(*editor->editorScreen().stripA->panel2);
    // The press gives the first two entries and the release the other three; on both, the listener
    // added to the stage by this test comes last.
    EXPECT_EQ(log, (std::vector<std::string> { "stageClick", "laterDown", "commit", "stopDrag", "laterUp" }));
}

TEST_F(EditorFixture, ReleasesInPageModeCommitNothing)
{
    openEditorSeenHelp();
    int commits = 0;
    editor->connectRelease(EditorRoot::ReleaseStep::CommitFocusedPanel, [&](PanelCanvas&) { ++commits; });
    tap(QPointF(320, 300));
    EXPECT_EQ(commits, 0);

    tap(*editor->editorScreen().stripB->panel1); // focuses it; its own release commits
    EXPECT_EQ(commits, 1);
    tap(*editor->editorScreen()
             .stripB->buttons->goPageButton); // during the tween: ignored, yet released in focus mode
    EXPECT_EQ(commits, 2);
    // With the tween over, the button works. Its press already returns to page mode, so the
    // release that follows finds no focused panel to commit and the count stays at 2.
    clock.advance(PanelFocus::durationMs);
    tap(*editor->editorScreen().stripB->buttons->goPageButton);
    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_EQ(commits, 2);
}

} // namespace
} // namespace ink
