#pragma once

#include "display/Node.h"
#include "panel/ToolId.h"

#include <array>
#include <functional>

namespace ink {

// The rows of the editor's press dispatcher, in the order they are tested.
enum class ClickRow {
    LayoutButton = 1, // goOneButtonStrip{A,B,C}, goTwoButtonStrip{A,B,C}
    PagePanel, // a panel of the page, in page mode, no tween running
    CaptionField, // textFiled
    ToolList, // any button of a buttonsList
    // Then one row per tool, each for its button, in the order of the tool table (rowOf gives a
    // tool's row); the names are those of the table's rows as they stand.
    ClearButton,
    BrushButton,
    BucketButton,
    MarkerButton,
    PencilButton,
    SelectionButton,
    ZoomButton,
    CopyButton = ToolList + 1 + int(toolCount),
    PasteButton, // once something has been copied
    UnDoButton,
    DoButton,
    ToolChosen, // any tool, after the tool's own row
    GoPageButton, // no tween running
    TrashButton,
    ExportButton, // outputButton or cameraButton
    AddToGalleryButton,
    ShowGalleryButton,
    SubmitToTwitter,
    HomeButton,
};

// Tests the pressed object against every row in order; each row that holds fires its action, which
// may change the state that the later rows of the same press test. A row holds for the names it
// lists (for the tool list, any of its buttons) and, where its owner set one, the owner's
// condition; the page panel row lists no names and holds on its condition alone. The owners of the
// rows connect them from their own folders; a row without an action does nothing.
class ClickDispatcher {
public:
    static constexpr int rowCount = int(ClickRow::HomeButton);
    using Action = std::function<void(const NodePtr& pressed)>;
    using Condition = std::function<bool(const Node& pressed)>;

    void connect(ClickRow row, Action action);
    void setCondition(ClickRow row, Condition condition);
    void dispatch(const NodePtr& pressed) const;
    bool holds(ClickRow row, const Node& pressed) const;

    // The row of a tool's own button.
    static ClickRow rowOf(ToolId tool);

private:
    struct Connection {
        Action action;
        Condition condition;
    };
    std::array<Connection, rowCount> m_rows;
};

} // namespace ink
