#include "shell/EditorPanelHost.h"

#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {

EditorPanelHost::EditorPanelHost(EditorRoot& editor)
    : m_editor(editor)
{
}

// The active tool is the label of the strip's tool list. A panel on its way back into the page
// takes none: it may still lie under the pointer, but it is no longer drawn on, and its size is
// being tweened from bounds that a tool's marks would change.
std::optional<ToolId> EditorPanelHost::activeTool(const PanelCanvas& panel) const
{
    const Strip* strip = m_editor.editorScreen().stripOf(panel);
    const EditorState& state = m_editor.state();
    const bool leaving = state.pageMode && !state.ready && state.panelIs.get() == &panel;
    if (!strip || leaving)
        return std::nullopt;
    return strip->buttons->activeToolId();
}

std::uint32_t EditorPanelHost::colorIs() const
{
    return m_editor.state().colorIs;
}

bool EditorPanelHost::pageMode() const
{
    return m_editor.state().pageMode;
}

bool EditorPanelHost::brush() const
{
    return m_editor.state().brush;
}

bool EditorPanelHost::closeGaps() const
{
    return m_editor.state().closeGaps;
}

void EditorPanelHost::toolCommitted(ToolId tool)
{
    m_editor.state().lastBrush = tool;
}

void EditorPanelHost::addToclipboard()
{
    m_editor.addToclipboard();
}

bool EditorPanelHost::closeOpenMenu()
{
    // The result tells the caller whether a menu was really closed. Without a focused tool bar, or
    // with its menus shut, nothing happens, not even the panel commit that hideAllMenu makes
    // first.
    const ToolBar* bar = m_editor.focusedToolBar();
    if (!bar || !bar->isMenuOpen())
        return false;
    m_editor.hideAllMenu();
    return true;
}

double EditorPanelHost::random()
{
    return m_editor.services().random();
}

Stage& EditorPanelHost::stage()
{
    return m_editor.services().stage;
}

} // namespace ink
