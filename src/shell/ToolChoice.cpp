#include "shell/ToolChoice.h"

#include "panel/PanelCanvas.h"
#include "shell/ClickDispatcher.h"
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
    // Each tool's own row holds for exactly that tool's name.
    for (const ClickRow row :
        { ClickRow::ClearButton, ClickRow::BrushButton, ClickRow::BucketButton, ClickRow::MarkerButton,
            ClickRow::PencilButton, ClickRow::SelectionButton, ClickRow::ZoomButton })
        dispatcher.connect(row, [this](const NodePtr& pressed) { choose(pressed->name()); });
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

void ToolChoice::choose(const QString& tool)
{
    ToolList* const list = focusedList();
    if (!list)
        return;
    list->gotoState(tool);
    if (!list->hide)
        list->hideButtonsList(Visibility::Hidden, tool);
    m_editor.brush = tool != QLatin1StringView("clearButton");
    placePencilLayer(*m_editor.panelIs,
        tool == QLatin1StringView("pencilButton") ? PencilLayer::OnTop : PencilLayer::Removed);
}

void ToolChoice::placePencilLayer(PanelCanvas&, PencilLayer)
{
    // FIXME: the panels have no pencil layer yet. Once they do, OnTop puts its container on top of the
    // panel's content and then raises every caption ("text") above it in their order; Removed takes it
    // out of the panel when it is there.
}

} // namespace ink
