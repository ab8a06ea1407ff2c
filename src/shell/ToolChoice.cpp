#include "shell/ToolChoice.h"

#include "panel/PanelCanvas.h"
#include "shell/ClickDispatcher.h"
#include "shell/EditorRoot.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "shell/ToolNames.h"

#include <vector>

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

// Captions stay above the pencil layer, so that they can still be pressed and dragged.
void ToolChoice::placePencilLayer(PanelCanvas& panel, PencilLayer placement)
{
    const NodePtr& layer = panel.pencilCanvas.container();
    if (placement == PencilLayer::Removed) {
        panel.removeChild(layer.get()); // harmless when it is not there
        return;
    }
    panel.addChild(layer);
    std::vector<Node*> captions;
    for (const NodePtr& child : panel.children()) {
        if (child->name() == captionName)
            captions.push_back(child.get());
    }
    for (Node* caption : captions)
        panel.raiseToTop(caption);
}

} // namespace ink
