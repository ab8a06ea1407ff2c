/*
 * Drives the editor by taps and a hand-run clock to check how a panel grows from its place on the
 * page to its focused place and goes back. A tap switches the page mode, the focused panel and
 * what is visible at once, while the movement takes PanelFocus::durationMs of clock time, during
 * which the ready flag is false. The parameterised tests repeat the same steps for the panels of
 * all three strips, and the plain ones cover the wide panel's first frame, a repeated press and
 * the brush flag. Nothing moves until a test advances the clock, so each check depends on where it
 * stands between the taps and the advances.
 */
#include "EditorFixture.h"
#include "display/Renderer.h"
#include "display/SvgArt.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

#include <QPainter>

namespace ink {
namespace {

constexpr double exact = 1e-9;
const QPointF stageCentre(Stage::designWidth / 2, Stage::designHeight / 2);

// Holds a pointer to member rather than a strip, because the values are made when the suite is
// registered, before any editor exists. Each test applies it to its own editor.
struct PanelChoice {
    const char* label;
    std::shared_ptr<Strip> EditorScreen::*strip;
    int index; // among the strip's current panels
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its label
// instead of the raw bytes of the struct.
void PrintTo(const PanelChoice& value, std::ostream* os)
{
    *os << value.label;
}

class Focus : public EditorFixture, public ::testing::WithParamInterface<PanelChoice> {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    Strip& strip() const { return *(editor->editorScreen().*GetParam().strip); }
    std::shared_ptr<PanelCanvas> panel() const { return strip().panels()[GetParam().index]; }

    struct Placement {
        double x, y, scaleX, scaleY, rotation;
    };
    // Returns plain numbers, so a placement taken before a tap stays as it was while the node
    // moves.
    static Placement placementOf(const Node& node)
    {
        return { node.x(), node.y(), node.scaleX(), node.scaleY(), node.rotation() };
    }
    static void expectPlacement(const Node& node, const Placement& expected)
    {
        EXPECT_NEAR(node.x(), expected.x, exact);
        EXPECT_NEAR(node.y(), expected.y, exact);
        EXPECT_NEAR(node.scaleX(), expected.scaleX, exact);
        EXPECT_NEAR(node.scaleY(), expected.scaleY, exact);
        EXPECT_NEAR(node.rotation(), expected.rotation, exact);
    }
    static void expectRect(const QRectF& actual, const QRectF& expected)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
        EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
        EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
    }
    // Leaves the clock alone, so the caller can look at the state before the return movement has
    // run.
    void goPage() { tap(*strip().buttons->goPageButton); }
};

TEST_P(Focus, PressedPanelIsShownLargeBesideItsToolBarAndTheRestIsHidden)
{
    const auto focused = panel();
    // Taken before the tap, since the focus changes the bounds; oWidth, oHeight and the wide
    // panel's tool bar position are checked against it.
    const QRectF onPage = focused->bounds(nullptr);
    tap(*focused);

    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_FALSE(editor->state().ready);
    EXPECT_EQ(editor->state().panelIs, focused);
    // No clock time has passed since the tap, so the panel still has its page position and oX must
    // equal it.
    EXPECT_DOUBLE_EQ(focused->oX, focused->x());
    EXPECT_DOUBLE_EQ(focused->oWidth, onPage.width());
    EXPECT_DOUBLE_EQ(focused->oHeight, onPage.height());
    for (const Strip* each : editor->editorScreen().strips()) {
        EXPECT_EQ(each->buttons->isVisible(), each == &strip()) << each->name().toStdString();
        for (const auto& other : each->panels())
            EXPECT_EQ(other->isVisible(), other == focused);
    }
    for (const NodePtr& control : editor->editorScreen().pageControls())
        EXPECT_FALSE(control->isVisible()) << control->name().toStdString();

    // Stops one millisecond short and then steps over the end, which pins ready to the exact
    // moment the movement finishes.
    clock.advance(PanelFocus::durationMs - 1);
    EXPECT_FALSE(editor->state().ready);
    clock.advance(1);
    EXPECT_TRUE(editor->state().ready);

    // Placed about the stage's centre, whatever the strip: the numbers are the stage's.
    const ToolBar& bar = *strip().buttons;
    if (focused->panelKind() == PanelKind::Half) {
        expectRect(focused->bounds(nullptr), QRectF(stageCentre + QPointF(-255, -276), QSizeF(511.7, 553.4)));
        EXPECT_NEAR(focused->rotation(), 0, exact);
        // QSizeF() is the same on both sides, so this comparison tests only the position of the
        // tool bar's origin.
        expectRect(QRectF(bar.localToGlobal(QPointF(0, 0)), QSizeF()),
            QRectF(stageCentre + QPointF(8, -276), QSizeF()));
        EXPECT_EQ(bar.rotation(), 0);
    } else {
        EXPECT_NEAR(focused->scaleX(), FullPanel::focusScale, exact);
        EXPECT_NEAR(focused->scaleY(), FullPanel::focusScale, exact);
        EXPECT_NEAR(focused->rotation(), 90, exact);
        const QSizeF size = focused->panelSize() * FullPanel::focusScale;
        const QPointF corner
            = stageCentre + QPointF(201, -460); // the panel's own top-left, turned to the right
        // A quarter turn clockwise puts the panel's top-left at the top right of its bounds and
        // swaps width and height. A scaled panel of 600 by 200 would thus reach 200 to the left of
        // the corner and 600 down from it.
        expectRect(focused->bounds(nullptr),
            QRectF(corner.x() - size.height(), corner.y(), size.height(), size.width()));
        // Depends on the panel's size on the page, not its focused size: for 600 by 200 the offset
        // from the centre would be (245, -75).
        const QPointF barAt = stageCentre + QPointF(onPage.width() / 2 - 55, onPage.height() / 2 - 175);
        expectRect(QRectF(bar.localToGlobal(QPointF(0, 0)), QSizeF()), QRectF(barAt, QSizeF()));
        EXPECT_EQ(bar.rotation(), 90);
    }
    EXPECT_DOUBLE_EQ(focused->zX, focused->x());
    EXPECT_DOUBLE_EQ(focused->zY, focused->y());
    // Tool bar and panel do not overlap, and both are on screen above the banner.
    const QRectF barRect = bar.toolBarFrame->bounds(nullptr);
    EXPECT_FALSE(barRect.intersects(focused->bounds(nullptr)));
    EXPECT_TRUE(QRectF(0, 0, Stage::designWidth, Stage::designHeight - 100).contains(barRect));
    EXPECT_TRUE(
        QRectF(0, 0, Stage::designWidth, Stage::designHeight - 100).contains(focused->bounds(nullptr)));
}

TEST_P(Focus, GoPageIsIgnoredDuringTheTweenAndAfterItReturnsThePanelExactly)
{
    const auto focused = panel();
    const Placement onPage = placementOf(*focused);
    tap(*focused);
    clock.advance(PanelFocus::durationMs / 2);
    goPage();
    EXPECT_FALSE(editor->state().pageMode);
    // The two halves must add up to the whole movement, or the next goPage would be ignored like
    // the first.
    clock.advance(PanelFocus::durationMs / 2);

    goPage();
    // The mode and the visibility switch back at the press; only the position and ready wait for
    // the movement to end.
    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_FALSE(editor->state().ready);
    for (const Strip* each : editor->editorScreen().strips()) {
        EXPECT_FALSE(each->buttons->isVisible());
        for (const auto& other : each->panels())
            EXPECT_TRUE(other->isVisible());
    }
    for (const NodePtr& control : editor->editorScreen().pageControls())
        EXPECT_TRUE(control->isVisible());

    clock.advance(PanelFocus::durationMs);
    EXPECT_TRUE(editor->state().ready);
    expectPlacement(*focused, onPage);
    EXPECT_EQ(editor->state().panelIs, focused); // kept after the return
}

TEST_P(Focus, APanelPressedDuringTheReturnIsNotFocused)
{
    const auto focused = panel();
    tap(*focused);
    clock.advance(PanelFocus::durationMs);
    goPage();
    clock.advance(PanelFocus::durationMs / 2);
    // Picks a panel that differs from the focused one: stripB's panel1, or stripC's panel3 when
    // stripB's is the parameter. The explicit conversion gives both branches a common pointer
    // type.
    const auto other = editor->editorScreen().stripB->panel1 == focused
        ? editor->editorScreen().stripC->panel3
        : std::shared_ptr<PanelCanvas>(editor->editorScreen().stripB->panel1);
    tap(*other);
    EXPECT_TRUE(editor->state().pageMode);
    // pageMode is already true during the return, so panelIs is what confirms that the press
    // changed nothing.
    EXPECT_EQ(editor->state().panelIs, focused);

    // The same tap works once the return is over, so it was the timing that blocked it and not the
    // spot pressed.
    clock.advance(PanelFocus::durationMs / 2);
    tap(*other);
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_EQ(editor->state().panelIs, other);
}

// The index counts from the strip's first current panel, so panel2 of stripA and stripC is 0 and
// panel3 is 1. The labels become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryPanel, Focus,
    ::testing::Values(PanelChoice { "stripA_panel2", &EditorScreen::stripA, 0 },
        PanelChoice { "stripA_panel3", &EditorScreen::stripA, 1 },
        PanelChoice { "stripB_panel1", &EditorScreen::stripB, 0 },
        PanelChoice { "stripC_panel2", &EditorScreen::stripC, 0 },
        PanelChoice { "stripC_panel3", &EditorScreen::stripC, 1 }),
    [](const auto& info) { return std::string(info.param.label); });

// While the page rests, the wide panel gets ready for the turn that the focus gives it in the tween's
// first frame; that frame then shows exactly what it shows when nothing got ready.
TEST_F(EditorFixture, TheWidePanelsFirstFocusFrameIsTheSameWhenItsTurnGotReady)
{
    openEditorSeenHelp();
    const auto wide = editor->editorScreen().stripB->panel1;
    wide->canvasBitmap->fill(QRect(40, 30, 300, 120), 0xFF2060C0);
    const auto paintScreen = [&] {
        QImage screen(int(Stage::designWidth), int(Stage::designHeight), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels; without the fill, areas left unpainted could
        // differ between two equal frames.
        screen.fill(Qt::white);
        QPainter painter(&screen);
        Renderer::render(painter, *stage, QTransform());
        return screen;
    };
    const auto firstFocusFrame = [&] {
        paintScreen(); // the page at rest
        clock.runFrames(1); // the tap comes just after a frame
        // Must be read before the tap, which starts to change the transform. In Qt's order the
        // left factor applies first, so the turn acts in the panel's own coordinates and the
        // panel's transform follows.
        const std::optional<QTransform> expected
            = wide->upcomingTurn() ? std::optional(*wide->upcomingTurn() * wide->transform()) : std::nullopt;
        tap(*wide);
        clock.runFrames(1);
        if (expected) {
            const QTransform& now = wide->transform();
            // Compares the scaling and rotation part of the matrix and leaves out the translation.
            EXPECT_NEAR(now.m11(), expected->m11(), exact);
            EXPECT_NEAR(now.m12(), expected->m12(), exact);
            EXPECT_NEAR(now.m21(), expected->m21(), exact);
            EXPECT_NEAR(now.m22(), expected->m22(), exact);
        }
        const QImage shown = paintScreen();
        // Finishes the focus and goes back to the page, so that the next call starts from the same
        // resting state.
        clock.advance(PanelFocus::durationMs);
        tap(*editor->editorScreen().stripB->buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
        return shown;
    };
    ASSERT_TRUE(wide->upcomingTurn());
    const QImage prepared = firstFocusFrame();
    ASSERT_TRUE(wide->upcomingTurn()) << "back at rest, it gets ready again";
    wide->setUpcomingTurn(std::nullopt);
    EXPECT_EQ(firstFocusFrame(), prepared);
}

TEST_F(EditorFixture, PressingTheFocusedPanelDoesNotFocusItAgain)
{
    openEditorSeenHelp();
    const auto focused = editor->editorScreen().stripA->panel3;
    tap(*focused);
    clock.advance(PanelFocus::durationMs);
    // A second focus would record the enlarged panel's position in oX, and the place on the page
    // would be lost.
    const double oX = focused->oX;
    const double x = focused->x();
    tap(*focused);
    clock.advance(PanelFocus::durationMs);
    EXPECT_TRUE(editor->state().ready);
    EXPECT_DOUBLE_EQ(focused->oX, oX);
    EXPECT_DOUBLE_EQ(focused->x(), x);
}

TEST_F(EditorFixture, FocusLeavesBrushOffExactlyWhenTheLastToolWasTheEraser)
{
    openEditorSeenHelp();
    const std::pair<const char*, bool> cases[] { { "clearButton", false }, { "brushButton", true },
        { "pencilButton", true }, { "zoomButton", true } };
    for (const auto& [lastTool, brush] : cases) {
        // The focus commits the panel, which makes lastBrush the strip's active tool.
        editor->editorScreen().stripC->buttons->buttonsList->gotoState(QString::fromLatin1(lastTool));
        // Starts from the opposite of the expected value, so the check passes only if the focus
        // itself sets the flag.
        editor->state().brush = !brush;
        tap(*editor->editorScreen().stripC->panel2);
        EXPECT_EQ(editor->state().brush, brush) << lastTool;
        clock.advance(PanelFocus::durationMs);
        // Each round has to end on the page at rest, since a press during the return would not
        // focus the panel for the next case.
        tap(*editor->editorScreen().stripC->buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
    }
}

} // namespace
} // namespace ink
