/*
 * Drives a panel's tool bar by taps and bare presses, and checks its tool list, palette and edit
 * menu against the editor state they change. The three menus exclude one another, a press on them
 * commits the focused panel, and the chosen tool and colour are carried to the other strips. Most
 * checks therefore read both the bar and the shared state. The last two tests need no editor: they
 * paint nodes into images to check tinting and the drawing of a bar that was hidden at first.
 */
#include "shell/ToolBar.h"

#include "EditorFixture.h"
#include "display/Renderer.h"
#include "display/SvgArt.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/Strip.h"
#include "shell/ToolList.h"

#include <QPainter>
#include <functional>

namespace ink {
namespace {

// The editor with stripA's left panel focused and its tool bar shown, all three menus closed.
class ToolBarTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openEditorSeenHelp();
        focus(*editor->editorScreen().stripA->panel2);
    }

    // The clock has to pass the whole focus change before the bar is used, so the wait is part of
    // the helper; goPage does the same for the way back.
    void focus(const Node& panel)
    {
        tap(panel);
        clock.advance(PanelFocus::durationMs);
    }
    void goPage(const Strip& strip)
    {
        tap(*strip.buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
    }

    ToolBar& bar() const { return *editor->editorScreen().stripA->buttons; }
    ToolList& list() const { return *bar().buttonsList; }
    ColorPlate& palette() const { return *bar().colorPlate; }
    EditMenu& menu() const { return *bar().mList; }
    const Node& menuFace() const { return *menu().childByName(QStringLiteral("face")); }
    // The colour is held as the tint of the atom inside useColor, not on the useColor node itself.
    std::uint32_t useColorTint() const { return ColorPlate::atomOf(*palette().useColor)->tint(); }

    void tapTool(const QString& tool) { tap(*list().button(tool)); }
    // With the list collapsed: expands it and chooses the tool.
    void choose(const QString& tool)
    {
        tapTool(list().currentLabel());
        tapTool(tool);
    }

    // Collected in the order of ToolList::tools, so an expanded list can be compared with that
    // list directly.
    QStringList shownTools() const
    {
        QStringList shown;
        for (const QString& tool : ToolList::tools) {
            if (list().button(tool)->isVisible())
                shown << tool;
        }
        return shown;
    }

    // The defaulted comparison lets one check cover all three menus, so a menu that wrongly stays
    // open fails it too.
    struct OpenMenus {
        bool tools, colours, edit;
        bool operator==(const OpenMenus&) const = default;
    };
    // In spite of its name, hide is true while the list is expanded.
    OpenMenus openMenus() const { return { list().hide, palette().isOpen(), menu().isOpen() }; }
};

TEST_F(ToolBarTest, StartsCollapsedOnTheBrushWithEveryMenuClosed)
{
    EXPECT_EQ(bar().activeTool(), QStringLiteral("brushButton"));
    EXPECT_EQ(shownTools(), QStringList { QStringLiteral("brushButton") });
    EXPECT_EQ(openMenus(), (OpenMenus { false, false, false }));
    EXPECT_EQ(useColorTint(), 0x000000u);
    // The tool buttons are named children of the list, so that the dispatcher sees their parent.
    for (const QString& tool : ToolList::tools)
        EXPECT_EQ(list().button(tool)->parent(), &list());
}

TEST_F(ToolBarTest, PressingTheActiveToolExpandsTheListAndKeepsTheTool)
{
    // Cleared by hand, so that the check below can only pass if the press sets it again.
    editor->state().brush = false;
    tapTool(QStringLiteral("brushButton"));
    EXPECT_TRUE(list().hide);
    EXPECT_EQ(shownTools(), ToolList::tools);
    EXPECT_EQ(bar().activeTool(), QStringLiteral("brushButton"));
    EXPECT_TRUE(editor->state().brush); // the tool's rules are applied again

    // Pressed again, it collapses the list to itself.
    tapTool(QStringLiteral("brushButton"));
    EXPECT_FALSE(list().hide);
    EXPECT_EQ(shownTools(), QStringList { QStringLiteral("brushButton") });
}

// One press fires the list toggle, the tool's own row and the closing row, in this order: only the
// toggle first and the choice second leave the chosen tool's button alone in the bar, and only the
// commit last records the new tool.
TEST_F(ToolBarTest, ChoosingAToolFromTheExpandedListMakesItActiveAndCollapsesToIt)
{
    for (const QString& tool : ToolList::tools) {
        tapTool(list().currentLabel());
        ASSERT_TRUE(list().hide);
        tap(*palette().useColor); // closes the list, opens the palette
        // Reopened while the palette is open, so the choice below starts from a list that had to
        // close another menu first.
        tapTool(list().currentLabel());
        ASSERT_TRUE(list().hide);
        ASSERT_FALSE(palette().isOpen());

        stage->pointerDown(centreOf(*list().button(tool)));
        EXPECT_EQ(toolName(editor->state().lastBrush), tool)
            << tool.toStdString(); // committed before the release
        // The centre is computed again because the press has collapsed the list: the chosen button
        // now lies in the bar, no longer where it was pressed.
        stage->pointerUp(centreOf(*list().button(tool)));

        EXPECT_EQ(bar().activeTool(), tool);
        EXPECT_EQ(shownTools(), QStringList { tool });
        EXPECT_EQ(list().button(tool)->y(), 0) << "in the bar";
        EXPECT_EQ(openMenus(), (OpenMenus { false, false, false }));
        // clearButton is the eraser, the one tool that turns the flag off; the tool after it in
        // the loop has to turn it on again.
        EXPECT_EQ(editor->state().brush, tool != QStringLiteral("clearButton")) << tool.toStdString();
    }
}

TEST_F(ToolBarTest, TheExpandedListShowsTheActiveToolInTheBarAndTheOthersBelowInOrder)
{
    choose(QStringLiteral("pencilButton"));
    // Choosing collapsed the list, so a second tap on the pencil expands it again with the pencil
    // active.
    tapTool(QStringLiteral("pencilButton"));
    // Starts at the bar's own y of 0, so the first of the other tools must already lie below the
    // bar, and the rest further down in turn.
    double below = 0;
    for (const QString& tool : ToolList::tools) {
        const double y = list().button(tool)->y();
        if (tool == QStringLiteral("pencilButton")) {
            EXPECT_EQ(y, 0);
            continue;
        }
        EXPECT_GT(y, below) << tool.toStdString();
        below = y;
    }
    // The dropped-down buttons lie over the panel, not off it.
    EXPECT_TRUE(
        editor->editorScreen().stripA->panel2->bounds(nullptr).contains(list().bounds(nullptr).bottomLeft()));
}

TEST_F(ToolBarTest, EachSwatchSetsExactlyItsColourAndClosesThePalette)
{
    for (const QString& name : ColorPlate::swatchNames) {
        tap(*palette().useColor);
        ASSERT_TRUE(palette().isOpen());
        // The open palette marks the drawing colour's swatch.
        const NodePtr mark = palette().childByName(QStringLiteral("swatchMark"));
        // Rebuilds the swatch's name from the colour, with upper-case digits padded to six:
        // 0x3C4DB7 gives c0x3C4DB7, and the starting black gives c0x000000 where an unpadded
        // number would give c0x0.
        const NodePtr current = palette().childByName(QStringLiteral("c0x")
            + QString::number(editor->state().colorIs, 16).toUpper().rightJustified(6, u'0'));
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->bounds(nullptr), current->bounds(nullptr));
        const NodePtr swatch = palette().childByName(name);
        tap(*ColorPlate::atomOf(*swatch));
        // Skips the three characters of the prefix: c0xFF9700 leaves FF9700, read as hexadecimal.
        const std::uint32_t colour = name.mid(3).toUInt(nullptr, 16);
        EXPECT_EQ(editor->state().colorIs, colour) << name.toStdString();
        EXPECT_EQ(useColorTint(), colour);
        // Choosing a colour tints useColor but must leave the swatch's own tint as it was.
        EXPECT_EQ(ColorPlate::atomOf(*swatch)->tint(), colour);
        EXPECT_FALSE(palette().isOpen());
        EXPECT_FALSE(mark->isVisible());
    }
    EXPECT_EQ(ColorPlate::colourOf(QStringLiteral("c0xFF9700")), 0xFF9700u);
    // A name that is not a swatch's gives black, so a caller can't tell it from the black swatch
    // by the result alone.
    EXPECT_EQ(ColorPlate::colourOf(QStringLiteral("useColor")), 0x000000u);
}

TEST_F(ToolBarTest, APressOutsideAnAtomOnlyOpensOrClosesThePalette)
{
    // A point inside useColor but off its round atom. It is computed once and serves both to open
    // and to close the palette.
    const QPointF useColorCorner = palette().useColor->localToGlobal(QPointF(6, 6));
    tap(useColorCorner);
    EXPECT_TRUE(palette().isOpen());
    tap(*ColorPlate::atomOf(*palette().childByName(QStringLiteral("c0x3C4DB7"))));
    // A colour other than the starting black, so the checks below tell an unchanged colour from
    // one reset to 0x000000.
    ASSERT_EQ(editor->state().colorIs, 0x3C4DB7u);

    tap(useColorCorner);
    const NodePtr swatch = palette().childByName(QStringLiteral("c0xFF9700"));
    tap(swatch->localToGlobal(QPointF(3, 3))); // inside the swatch, outside its round atom
    EXPECT_FALSE(palette().isOpen());
    EXPECT_EQ(editor->state().colorIs, 0x3C4DB7u);

    tap(useColorCorner);
    // useColor's atom is hit like a swatch's, yet it must only close the palette: colourOf gives
    // 0x000000 for that name, which would otherwise replace the chosen colour.
    tap(*ColorPlate::atomOf(*palette().useColor));
    EXPECT_FALSE(palette().isOpen());
    EXPECT_EQ(editor->state().colorIs, 0x3C4DB7u);
    EXPECT_EQ(useColorTint(), 0x3C4DB7u);
}

TEST_F(ToolBarTest, OpeningAnyMenuClosesTheOtherTwo)
{
    // These are toggles: called again while its menu is open, an entry closes it. Their order
    // matches that of alone below.
    const std::function<void()> open[] = {
        [this] { tapTool(list().currentLabel()); },
        [this] { tap(*palette().useColor); },
        [this] { tap(menuFace()); },
    };
    const OpenMenus alone[] = { { true, false, false }, { false, true, false }, { false, false, true } };
    // Goes through the six ordered pairs of different menus. A pair ends with everything closed,
    // which the next one relies on for its first toggle.
    for (int first = 0; first < 3; ++first) {
        for (int second = 0; second < 3; ++second) {
            if (first == second)
                continue;
            open[first]();
            ASSERT_EQ(openMenus(), alone[first]);
            open[second]();
            EXPECT_EQ(openMenus(), alone[second]) << first << " then " << second;
            open[second](); // closes it again
            EXPECT_EQ(openMenus(), (OpenMenus { false, false, false }));
        }
    }
}

TEST_F(ToolBarTest, EveryPressOnTheBarsMenusCommitsTheFocusedPanel)
{
    // Places are functions, not points, because an earlier press can open or close a menu and so
    // move what is pressed next.
    const std::pair<const char*, std::function<QPointF()>> presses[] = {
        { "tool", [this] { return centreOf(*list().button(list().currentLabel())); } },
        { "palette", [this] { return centreOf(*palette().useColor); } },
        { "edit menu", [this] { return centreOf(menuFace()); } },
    };
    for (const auto& [what, where] : presses) {
        editor->state().lastBrush = ToolId::Zoom; // not the active tool: a commit sets it
        stage->pointerDown(where());
        // Checked between press and release, since the commit must come with the press.
        EXPECT_EQ(toolName(editor->state().lastBrush), QStringLiteral("brushButton")) << what;
        stage->pointerUp(where());
    }
}

TEST_F(ToolBarTest, TheEditMenuClosesBeforeItsButtonActs)
{
    tap(menuFace());
    ASSERT_TRUE(menu().isOpen());
    tap(*menu().copyButton);
    EXPECT_FALSE(menu().isOpen());
    // The history holds the panel's own raster, not a picture with equal pixels: the two pointers
    // are compared.
    EXPECT_EQ(editor->history().bitmapCanvasIs(), editor->editorScreen().stripA->panel2->canvasBitmap);
}

TEST_F(ToolBarTest, FocusClosesEveryMenuAndSharesTheToolAndTheColour)
{
    choose(QStringLiteral("markerButton"));
    tap(*palette().useColor);
    tap(*ColorPlate::atomOf(*palette().childByName(QStringLiteral("c0x46AF4A"))));
    tap(*palette().useColor); // left open on the page
    goPage(*editor->editorScreen().stripA);
    // The tool reaches the bars of all strips while the page is shown, before another panel is
    // focused.
    for (const Strip* strip : editor->editorScreen().strips())
        EXPECT_EQ(strip->buttons->activeTool(), QStringLiteral("markerButton"))
            << strip->name().toStdString();

    focus(*editor->editorScreen().stripC->panel3);
    const ToolBar& other = *editor->editorScreen().stripC->buttons;
    EXPECT_EQ(ColorPlate::atomOf(*other.colorPlate->useColor)->tint(), 0x46AF4Au);
    EXPECT_EQ(other.activeTool(), QStringLiteral("markerButton"));
    EXPECT_EQ(toolName(editor->state().lastBrush), QStringLiteral("markerButton"));

    goPage(*editor->editorScreen().stripC);
    focus(*editor->editorScreen().stripA->panel2);
    // The palette was left open on this bar before the page was shown, so focusing the panel again
    // is what has to close it.
    EXPECT_EQ(openMenus(), (OpenMenus { false, false, false }));
    EXPECT_EQ(shownTools(), QStringList { QStringLiteral("markerButton") });
}

TEST_F(ToolBarTest, FocusingAfterTheEraserLeavesTheBrushFlagOff)
{
    choose(QStringLiteral("clearButton"));
    goPage(*editor->editorScreen().stripA);
    // Set against the eraser's rule by hand, so that only the focus can bring it back to false.
    editor->state().brush = true;
    focus(*editor->editorScreen().stripB->panel1);
    EXPECT_FALSE(editor->state().brush);
    EXPECT_EQ(editor->editorScreen().stripB->buttons->activeTool(), QStringLiteral("clearButton"));
}

TEST_F(ToolBarTest, CaptionsTakePressesOnlyWhileTheirPanelIsFocused)
{
    goPage(*editor->editorScreen().stripA);
    const auto caption = make<Node>();
    caption->setName(QStringLiteral("text"));
    editor->editorScreen().stripA->panel2->addChild(caption);
    // Starts switched off, so the checks after the focus can't pass on a node's default values.
    caption->setMouseEnabled(false);
    caption->setMouseChildren(false);

    focus(*editor->editorScreen().stripA->panel2);
    EXPECT_TRUE(caption->mouseEnabled());
    EXPECT_TRUE(caption->mouseChildren());
    goPage(*editor->editorScreen().stripA);
    EXPECT_FALSE(caption->mouseEnabled());
    EXPECT_FALSE(caption->mouseChildren());
}

TEST(TintedArt, TakesTheTintAndKeepsTheDrawingsOpacity)
{
    SvgArt atom(QStringLiteral(":/assets/swatchAtom.svg"), QSizeF(20, 20), ArtInput::Drawing);
    atom.setTint(0xFF9700);
    // A transparent ground, so the alpha read below comes from the drawing alone.
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        atom.paintContent(painter);
    }
    EXPECT_EQ(image.pixel(10, 10), 0xFFFF9700u); // inside: solid tint
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // the corner outside the disc stays clear
    // Without premultiplication the colour channels can be compared with the tint. Rounding in the
    // premultiplied image costs a little: at alpha 60, green 151 is stored as 36 and comes back as
    // 153, hence the tolerance of 2.
    const QRgb edge = image.convertToFormat(QImage::Format_ARGB32).pixel(10, 0);
    EXPECT_GT(qAlpha(edge), 0); // antialiased rim: partly covered, still the tint
    EXPECT_LT(qAlpha(edge), 255);
    EXPECT_NEAR(qRed(edge), 0xFF, 2);
    EXPECT_NEAR(qGreen(edge), 0x97, 2);

    EXPECT_TRUE(atom.hitsContent(QPointF(10, 10)));
    // This point is inside the 20 by 20 box but outside the disc, so the hit test follows the
    // drawing's shape; the next point is outside the box as well.
    EXPECT_FALSE(atom.hitsContent(QPointF(0.5, 0.5)));
    EXPECT_FALSE(atom.hitsContent(QPointF(25, 10)));
}

// A bar whose drawings were rasterized while it was hidden, at the scale of the paints that passed
// over it, shows the very pixels of a bar rasterized when first shown, also turned by a quarter turn.
TEST(ToolBarArt, PreparedWhileHiddenShowsAsIfRasterizedWhenShown)
{
    // The bar needs something to close menus through; here there are none, so the call does
    // nothing.
    struct NoMenus : MenuCloser {
        void hideAllMenu(Menu) override { }
    } menus;
    EditorState state;
    const EditHistory history;
    const auto paint = [](const Node& bar, const QTransform& toDevice) {
        QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Renderer::render(painter, bar, toDevice, Smoothing::On);
        // Ends painting before the image is returned, because the painter's destructor would run
        // only after the return value is made.
        painter.end();
        return image;
    };
    for (const double turn : { 0.0, 90.0 }) {
        // The call written last applies first: a point is scaled, turned, then moved to the
        // image's centre. Without a turn, (0, -40) in the bar lands on pixel (350, 300), the one
        // checked below.
        const QTransform toDevice = QTransform().translate(350, 350).rotate(turn).scale(1.25, 1.25);
        const auto prepared = make<ToolBar>(ToolBar::Editor { menus, state, history });
        // A new bar is hidden, so this paint shows nothing, but it passes over the bar at the
        // scale used later.
        const QImage blank = paint(*prepared, toDevice);
        EXPECT_EQ(blank.pixel(350, 300), 0u) << "nothing shows while hidden";
        prepared->setVisible(true);
        const auto fresh = make<ToolBar>(ToolBar::Editor { menus, state, history });
        fresh->setVisible(true);
        const QImage expected = paint(*fresh, toDevice);
        // Guards the comparison below, which two empty images would also pass.
        EXPECT_NE(expected, blank);
        EXPECT_EQ(paint(*prepared, toDevice), expected) << turn;
    }
}

} // namespace
} // namespace ink
