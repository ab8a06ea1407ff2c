#include "shell/PenEraserEnd.h"

#include "display/Stage.h"
#include "shell/EditorRoot.h"
#include "shell/ToolBar.h"
#include "shell/ToolChoice.h"

#include <utility>

namespace ink {

PenEraserEnd::PenEraserEnd(EditorRoot& editor, ToolChoice& tools, Stage& stage)
    : m_editor(editor)
    , m_tools(tools)
{
    m_eraserEnd = stage.addEraserEndHandler([this](bool touching) { touching ? touched() : lifted(); });
}

void PenEraserEnd::touched()
{
    const ToolBar* const bar = m_editor.focusedToolBar();
    if (m_editor.state().pageMode || !bar)
        return;
    m_before = bar->activeToolId();
    m_tools.chooseAsTheList(ToolId::Eraser);
}

// The panel may have left focus meanwhile; the tool comes back only to a focused one.
void PenEraserEnd::lifted()
{
    const std::optional<ToolId> before = std::exchange(m_before, std::nullopt);
    if (before && !m_editor.state().pageMode && m_editor.focusedToolBar())
        m_tools.chooseAsTheList(*before);
}

} // namespace ink
