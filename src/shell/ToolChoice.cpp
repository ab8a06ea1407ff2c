#include "shell/ToolChoice.h"

#include "editor/ClickDispatcher.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

namespace ink {

ToolChoice::ToolChoice(EditorRoot& editor)
    : m_editor(editor)
{
}

void ToolChoice::connectRows(ClickDispatcher& dispatcher)
{
    dispatcher.connect(ClickRow::ToolList, [this](const NodePtr&) { toggleList(); });
    for (const ToolId tool : allTools)
        dispatcher.connect(ClickDispatcher::rowOf(tool), [this, tool](const NodePtr&) { choose(tool); });
    dispatcher.connect(ClickRow::ToolChosen, [this](const NodePtr&) { m_editor.hideAllMenu(Menu::Buttons); });
}

ToolList* ToolChoice::focusedList() const
{
    ToolBar* const bar = m_editor.focusedToolBar();
    return bar ? bar->buttonsList.get() : nullptr;
}

void ToolChoice::toggleList()
{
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
    if (!list->hide)
        list->hideButtonsList(Visibility::Hidden, name);
    m_editor.state().brush = tool != ToolId::Eraser;
    m_editor.state().panelIs->activateTool(tool);
}

void ToolChoice::chooseAsTheList(ToolId tool)
{
    m_editor.hideAllMenu();
    choose(tool);
    m_editor.hideAllMenu(Menu::Buttons);
}

} // namespace ink
