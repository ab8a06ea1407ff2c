/*
 * Turns tool presses and direct tool requests into changes of the focused panel's tool list and
 * editor state. Dispatcher rows call the same methods as chooseAsTheList, and the list is looked
 * up afresh on each call, so the focus may move between presses.
 */
#include "shell/ToolChoice.h"

#include "editor/ClickDispatcher.h"
#include "editor/EditorState.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorScreen.h"
#include "shell/MenuCloser.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

namespace ink {

ToolChoice::ToolChoice(EditorState& state, const EditorScreen& screen, MenuCloser& menus)
    : m_state(state)
    , m_screen(screen)
    , m_menus(menus)
{
}

void ToolChoice::connectRows(ClickDispatcher& dispatcher)
{
    dispatcher.connect(ClickRow::ToolList, [this](const NodePtr&) { toggleList(); });
    // The tool is captured by value, so each handler keeps its own after the loop ends.
    for (const ToolId tool : allTools)
        dispatcher.connect(ClickDispatcher::rowOf(tool), [this, tool](const NodePtr&) { choose(tool); });
    dispatcher.connect(ClickRow::ToolChosen, [this](const NodePtr&) { m_menus.hideAllMenu(Menu::Buttons); });
}

ToolList* ToolChoice::focusedList() const
{
    ToolBar* const bar = m_screen.toolBarOf(m_state.panelIs.get());
    return bar ? bar->buttonsList.get() : nullptr;
}

void ToolChoice::toggleList()
{
    // `hide` is true while expanded, so true asks for Hidden.
    if (ToolList* list = focusedList())
        list->hideButtonsList(list->hide ? Visibility::Hidden : Visibility::Shown);
}

void ToolChoice::choose(ToolId tool)
{
    ToolList* const list = focusedList();
    if (!list)
        return;
    const QString name = toolName(tool);
    list->gotoState(name);
    // Runs after gotoState, so label and kept button agree; an expanded list is left open here.
    if (!list->hide)
        list->hideButtonsList(Visibility::Hidden, name);
    // False for the eraser alone: choosing the bucket sets it to true.
    m_state.brush = tool != ToolId::Eraser;
    m_state.panelIs->activateTool(tool);
}

void ToolChoice::chooseAsTheList(ToolId tool)
{
    m_menus.hideAllMenu();
    choose(tool);
    m_menus.hideAllMenu(Menu::Buttons);
}

} // namespace ink
