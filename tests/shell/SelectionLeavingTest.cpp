/*
 * Runs one scenario through many ways of leaving the selection tool, and checks that a lifted and
 * moved block ends up in the picture first. The set-up commits two snapshots, then lifts and moves
 * the block without committing it; a route from the table then acts on the fixture, and the single
 * parameterized test reads the pixels. Which pixels it expects depends on the route's outcome,
 * because an undo also replaces the picture with an earlier snapshot.
 */
#include "EditorFixture.h"
#include "panel/HalfPanel.h"
#include "panel/tools/SelectionTool.h"
#include "shell/EditMenu.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

#include <functional>

namespace ink {
namespace {

constexpr QRgb paper = 0xFF123456u;
constexpr QRgb square = 0xFFAA0000u;
constexpr QRgb white = 0xFFFFFFFFu;

// Where the route leaves the picture: the moved block dropped where it was shown, or the block
// dropped and then the snapshot before the last drawn back over it by an undo.
enum class Outcome { Dropped, Undone };

class SelectionLeaving;
struct Route;
// GoogleTest finds PrintTo through the namespace of its argument and prints the route's name with
// it, instead of the bytes of the struct. The forward declarations suffice here, as the types are
// only used by reference.
void PrintTo(const Route& route, std::ostream* out);

struct Route {
    const char* name;
    std::function<void(SelectionLeaving&)> run;
    // Routes that give no outcome expect the block to stay where it was dropped; only the undo
    // routes name another.
    Outcome outcome = Outcome::Dropped;
};

void PrintTo(const Route& route, std::ostream* out)
{
    *out << route.name;
}

// A red square on the focused panel's picture, lifted with the selection and moved 100 units right,
// then the tool is left by one route.
class SelectionLeaving : public EditorFixture, public ::testing::WithParamInterface<Route> {
public:
    void SetUp() override
    {
        openEditorSeenHelp();
        panel = editor->editorScreen().stripA->panel2;
        tap(*panel);
        clock.advance(PanelFocus::durationMs);
        panel->canvasBitmap->fill(panel->canvasBitmap->rect(), paper);
        panel->canvasBitmap->fill(QRect(40, 40, 80, 80), square);
        editor->addToclipboard();
        panel->canvasBitmap->fill(QRect(400, 400, 10, 10), white); // a later step, for an undo to take back
        editor->addToclipboard();
        key(Qt::Key_S);
        // Drags are in panel units, of two picture pixels: 20 to 60 encloses the square's pixels
        // 40 to 120. The second drag starts inside the block, so it moves the block by 100 units,
        // or 200 pixels.
        dragIn({ 20, 20 }, { 60, 60 });
        dragIn({ 40, 40 }, { 140, 40 });
        ASSERT_NE(panel->tool<SelectionTool>(ToolId::Selection).selectionContent(), nullptr);
        ASSERT_EQ(panel->canvasBitmap->pixel(80, 80), white);
    }

    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { stage->keyDown(code, modifiers); }
    ToolBar& bar() const { return *editor->editorScreen().stripA->buttons; }
    // Takes a member pointer, so that a route can name its button before an editor exists. The
    // first tap opens the menu, the second presses the button in it.
    void editMenu(NodePtr EditMenu::*button)
    {
        tap(*bar().mList->childByName(QStringLiteral("face")));
        tap(*(bar().mList.get()->*button));
    }
    // The collapsed list shows only the active tool, so the first tap expands it to bring the
    // wanted button into view.
    void chooseByButton(ToolId tool)
    {
        tap(*bar().buttonsList->button(bar().activeTool()));
        tap(*bar().buttonsList->button(toolName(tool)));
    }
    // Escape already leaves the tool, and the control is tapped only once the page is back. These
    // routes thus check that the page's control keeps the dropped block and does not bring the
    // selection back.
    void toPageThenTap(const Node& control)
    {
        key(Qt::Key_Escape);
        clock.advance(PanelFocus::durationMs);
        tap(control);
    }
    const Node& currentLayoutButton() const
    {
        // Chosen while the panel is still focused: the route evaluates this argument before
        // toPageThenTap presses Escape.
        return screen().stripA->layout() == Strip::Layout::One ? *screen().goOneButtonStripA
                                                               : *screen().goTwoButtonStripA;
    }

    const EditorScreen& screen() const { return editor->editorScreen(); }
    void tapControl(const Node& control) { tap(control); }
    // The panel's own picture as what paste takes: pasted onto itself, it changes nothing.
    void copyOwnPicture() { editor->history().copy(panel->canvasBitmap); }

    std::shared_ptr<PanelCanvas> panel;

private:
    void dragIn(const QPointF& from, const QPointF& to)
    {
        stage->pointerDown(panel->localToGlobal(from));
        stage->pointerMove(panel->localToGlobal(to));
        stage->pointerUp(panel->localToGlobal(to));
    }
};

TEST_P(SelectionLeaving, DropsTheLiftedBlockIntoThePictureBeforeAnythingElse)
{
    GetParam().run(*this);
    EXPECT_EQ(panel->tool<SelectionTool>(ToolId::Selection).selectionContent(), nullptr);
    EXPECT_EQ(panel->selection->childByName(QStringLiteral("selectionContentBitmap")), nullptr);
    EXPECT_EQ(panel->selection->width(), 0) << "the outline went with the block";
    const Raster& picture = *panel->canvasBitmap;
    if (GetParam().outcome == Outcome::Dropped) {
        // The square began at pixels 40 to 119 and moved by 200, so its middle went from x = 80 to
        // x = 280.
        EXPECT_EQ(picture.pixel(280, 80), square) << "the block lies where it was shown";
        EXPECT_EQ(picture.pixel(80, 80), white) << "and left its hole behind";
    } else {
        // The undo returns to the first snapshot, taken after the square was filled and before the
        // white patch, so the square is back at its first place.
        EXPECT_EQ(picture.pixel(80, 80), square) << "the undo gave back the picture before the lift";
        EXPECT_EQ(picture.pixel(280, 80), paper) << "with no copy of the block over it";
    }
}

void pressKey(SelectionLeaving& t, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    t.key(code, modifiers);
}

const Route routes[] {
    { "BrushKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_B); } },
    { "EraserKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_E); } },
    { "MarkerKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_M); } },
    { "PencilKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_P); } },
    { "BucketKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_F); } },
    { "ZoomKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_Z); } },
    { "ToolButton", [](SelectionLeaving& t) { t.chooseByButton(ToolId::Marker); } },
    { "UndoKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_Z, Qt::ControlModifier); }, Outcome::Undone },
    { "CopyKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_C, Qt::ControlModifier); } },
    { "PasteKey",
        [](SelectionLeaving& t) {
            t.copyOwnPicture();
            pressKey(t, Qt::Key_V, Qt::ControlModifier);
        } },
    { "EditMenuUndo", [](SelectionLeaving& t) { t.editMenu(&EditMenu::unDoButton); }, Outcome::Undone },
    { "EditMenuCopy", [](SelectionLeaving& t) { t.editMenu(&EditMenu::copyButton); } },
    { "GoPageButton", [](SelectionLeaving& t) { t.tapControl(*t.bar().goPageButton); } },
    { "EscapeKey", [](SelectionLeaving& t) { pressKey(t, Qt::Key_Escape); } },
    { "LayoutSwitch", [](SelectionLeaving& t) { t.toPageThenTap(t.currentLayoutButton()); } },
    { "Save", [](SelectionLeaving& t) { t.toPageThenTap(*t.screen().addToGalleryButton); } },
    { "Export", [](SelectionLeaving& t) { t.toPageThenTap(*t.screen().cameraButton); } },
    { "HomeButton", [](SelectionLeaving& t) { t.toPageThenTap(*t.screen().homeButton); } },
};

// The route's name becomes part of the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Routes, SelectionLeaving, ::testing::ValuesIn(routes),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ink
