/*
 * Checks, for five tools, that a swipe made while a tool bar menu is open only closes that menu.
 * Each case opens three menus in turn on one panel and swipes the same path, then swipes once more
 * with no menu open.
 */
#include "panel/PanelToolFixture.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"

namespace ink {
namespace {

struct MenuPress {
    const char* label;
    ToolId tool;
};

void PrintTo(const MenuPress& value, std::ostream* os)
{
    *os << value.label;
}

// A press on the panel while a menu of its tool bar lies open over it closes the menu, and no tool
// acts on that press or its drag; the next press draws as usual.
class MenuPressTest : public PanelToolFixture, public ::testing::WithParamInterface<MenuPress> {
protected:
    // Looked up afresh at each call, so a panel must be current first.
    ToolBar& bar() const { return *stripOf(*editor->state().panelIs).buttons; }
    void swipe(const PanelCanvas& panel)
    {
        drag(panel, line({ 150, 170 }, { 8, 6 }, 8));
        // Seven steps from the start: 150 + 7 * 8 = 206, 170 + 7 * 6 = 212.
        release(panel, { 206, 212 });
    }
};

TEST_P(MenuPressTest, APressThatClosesAMenuDrawsNothing)
{
    const auto panel = halfPanel();
    focus(*panel);
    choose(toolName(GetParam().tool));
    // Any mark must differ from white for isWhite to notice it.
    editor->state().colorIs = 0xD02020;
    const std::vector<std::pair<const char*, std::function<void()>>> openings {
        { "tool list", [this] { tap(*bar().buttonsList->button(bar().activeTool())); } },
        { "palette", [this] { tap(*bar().colorPlate->useColor); } },
        { "edit menu", [this] { tap(*bar().mList->childByName(QStringLiteral("face"))); } },
    };
    for (const auto& [menu, open] : openings) {
        open();
        // With no menu open the swipe would be an ordinary stroke, so the case stops here.
        ASSERT_TRUE(bar().isMenuOpen()) << menu;
        swipe(*panel);
        EXPECT_FALSE(bar().isMenuOpen()) << menu;
        EXPECT_TRUE(isWhite(*panel->canvasBitmap)) << menu;
        EXPECT_EQ(panel->tool<SelectionTool>(ToolId::Selection).selectionContent(), nullptr) << menu;
        EXPECT_EQ(toolName(bar().activeToolId()), toolName(GetParam().tool)) << menu;
    }
    if (GetParam().tool == ToolId::Selection)
        return;
    // Proves this same swipe can mark the canvas, so the white results above mean something.
    swipe(*panel);
    EXPECT_FALSE(isWhite(*panel->canvasBitmap)) << "the next press draws";
}

// The labels become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Tools, MenuPressTest,
    ::testing::Values(MenuPress { "brush", ToolId::Brush }, MenuPress { "marker", ToolId::Marker },
        MenuPress { "pencil", ToolId::Pencil }, MenuPress { "bucket", ToolId::Bucket },
        MenuPress { "selection", ToolId::Selection }),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace ink
