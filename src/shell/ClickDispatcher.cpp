/*
 * Maps a pressed object to editor actions by its name, its parent or its type, in some rows
 * combined with the editor's state. Owners register actions through connect(); dispatch() then
 * walks the rows in enum order, asks holds() about each and runs the action if there is one. The
 * editor is read here but not changed; changes come from the actions.
 */
#include "shell/ClickDispatcher.h"

#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/ToolList.h"

namespace ink {

namespace {

int indexOf(ClickRow row)
{
    // Rows count from 1 and the array from 0: LayoutButton is at 0 and HomeButton, row 23, at 22.
    // A new row needs rowCount raised as well as a case in holds().
    return static_cast<int>(row) - 1;
}

bool nameIn(const Node& node, std::initializer_list<QLatin1StringView> names)
{
    for (QLatin1StringView name : names) {
        if (node.name() == name)
            return true;
    }
    return false;
}

bool parentNamed(const Node& node, QLatin1StringView name)
{
    // A node without a parent simply does not match. Just the direct parent counts, so something
    // nested deeper inside a list button is not taken for the button.
    return node.parent() && node.parent()->name() == name;
}

} // namespace

ClickDispatcher::ClickDispatcher(const EditorRoot& editor)
    : m_editor(editor)
{
}

void ClickDispatcher::connect(ClickRow row, Action action)
{
    // A row has one action; connecting it again replaces the earlier one.
    m_actions[indexOf(row)] = std::move(action);
}

void ClickDispatcher::dispatch(const NodePtr& pressed) const
{
    for (int index = 0; index < rowCount; ++index) {
        const auto row = static_cast<ClickRow>(index + 1);
        // There is no early exit, so one press can fire several rows: a "brushButton" inside a
        // "buttonsList" matches ToolList and then BrushButton. The row is tested right before its
        // own action, not collected beforehand, so it sees what earlier actions changed.
        if (holds(row, *pressed) && m_actions[index])
            m_actions[index](pressed);
    }
}

bool ClickDispatcher::isToolName(const QString& name)
{
    return ToolList::tools.contains(name);
}

bool ClickDispatcher::holds(ClickRow row, const Node& pressed) const
{
    using namespace Qt::Literals::StringLiterals;
    switch (row) {
    case ClickRow::LayoutButton:
        return nameIn(pressed,
            { "goOneButtonStripA"_L1, "goOneButtonStripB"_L1, "goOneButtonStripC"_L1, "goTwoButtonStripA"_L1,
                "goTwoButtonStripB"_L1, "goTwoButtonStripC"_L1 });
    case ClickRow::PagePanel:
        // The panel test comes with two state conditions: outside page mode, or while the editor
        // is not ready, a press on a panel does not match this row.
        return isPagePanel(pressed) && m_editor.pageMode && m_editor.ready;
    case ClickRow::CaptionField:
        return pressed.name() == "textFiled"_L1;
    case ClickRow::ToolList:
        return parentNamed(pressed, "buttonsList"_L1);
    case ClickRow::ClearButton:
        return pressed.name() == "clearButton"_L1;
    case ClickRow::BrushButton:
        return pressed.name() == "brushButton"_L1;
    case ClickRow::BucketButton:
        return pressed.name() == "bucketButton"_L1;
    case ClickRow::MarkerButton:
        return pressed.name() == "markerButton"_L1;
    case ClickRow::PencilButton:
        return pressed.name() == "pencilButton"_L1;
    case ClickRow::SelectionButton:
        return pressed.name() == "selectionButton"_L1;
    case ClickRow::ZoomButton:
        return pressed.name() == "zoomButton"_L1;
    case ClickRow::CopyButton:
        return pressed.name() == "copyButton"_L1;
    case ClickRow::PasteButton:
        return pressed.name() == "pasteButton"_L1 && m_editor.bitmapCanvasIs;
    case ClickRow::UnDoButton:
        return pressed.name() == "unDoButton"_L1;
    case ClickRow::DoButton:
        return pressed.name() == "doButton"_L1;
    case ClickRow::ToolChosen:
        return isToolName(pressed.name());
    case ClickRow::GoPageButton:
        return pressed.name() == "goPageButton"_L1 && m_editor.ready;
    case ClickRow::TrashButton:
        return pressed.name() == "trashButton"_L1;
    case ClickRow::ExportButton:
        return nameIn(pressed, { "outputButton"_L1, "cameraButton"_L1 });
    case ClickRow::AddToGalleryButton:
        return pressed.name() == "addToGalleryButton"_L1;
    case ClickRow::ShowGalleryButton:
        return pressed.name() == "showGalleryButton"_L1;
    case ClickRow::SubmitToTwitter:
        return pressed.name() == "submitToTwitter"_L1;
    case ClickRow::HomeButton:
        return pressed.name() == "homeButton"_L1;
    }
    // Reached for a value outside the enum; the cases above all return.
    return false;
}

// A panel of the page itself, not a child of one: the pressed object is the panel.
bool ClickDispatcher::isPagePanel(const Node& pressed) const
{
    if (!dynamic_cast<const PanelCanvas*>(&pressed))
        return false;
    for (const Strip* strip : m_editor.strips()) {
        // Compares identity, not names: the panel must be a direct child of one of the editor's
        // own strips, so a panel shown elsewhere does not match.
        if (pressed.parent() == strip)
            return true;
    }
    return false;
}

} // namespace ink
