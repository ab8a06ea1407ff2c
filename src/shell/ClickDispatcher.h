#pragma once

#include "display/Node.h"

#include <array>
#include <functional>

namespace ink {

class EditorRoot;

// The rows of the editor's press dispatcher, in the order they are tested.
enum class ClickRow {
    LayoutButton = 1, // goOneButtonStrip{A,B,C}, goTwoButtonStrip{A,B,C}
    PagePanel, // a panel of the page, in page mode, no tween running
    CaptionField, // textFiled
    ToolList, // any button of a buttonsList
    ClearButton,
    BrushButton,
    BucketButton,
    MarkerButton,
    PencilButton,
    SelectionButton,
    ZoomButton,
    CopyButton,
    PasteButton, // once something has been copied
    UnDoButton,
    DoButton,
    ToolChosen, // any of the seven tools, after the tool's own row
    GoPageButton, // no tween running
    TrashButton,
    ExportButton, // outputButton or cameraButton
    AddToGalleryButton,
    ShowGalleryButton,
    SubmitToTwitter,
    HomeButton,
};

// Tests the pressed object against every row in order; each row that holds fires its action, which
// may change the state that the later rows of the same press test. The owners of the actions
// connect them; a row without an action does nothing.
class ClickDispatcher {
public:
    static constexpr int rowCount = 23;
    using Action = std::function<void(const NodePtr& pressed)>;

    explicit ClickDispatcher(const EditorRoot& editor);

    void connect(ClickRow row, Action action);
    void dispatch(const NodePtr& pressed) const;
    bool holds(ClickRow row, const Node& pressed) const;

    static bool isToolName(const QString& name);

private:
    bool isPagePanel(const Node& pressed) const;

    const EditorRoot& m_editor;
    std::array<Action, rowCount> m_actions;
};

} // namespace ink
