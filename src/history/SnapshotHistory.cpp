/*
 * Records the focused panel's canvas in the editor's own fields: cut after an undo, drop the
 * oldest if full, append, then point the index at the new end.
 */
#include "history/SnapshotHistory.h"

#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"

namespace ink {

void SnapshotHistory::addToclipboard(EditorRoot& editor)
{
    if (!editor.panelIs)
        return;
    auto& clipboard = editor.clipboard;
    if (editor.trimclipboard) {
        // The min stops resize from lengthening the list with empty entries.
        clipboard.resize(std::min(clipboard.size(), std::size_t(editor.clipboardIndex) + 1));
        editor.trimclipboard = false;
    }
    if (clipboard.size() > std::size_t(EditorRoot::clipboardMax))
        clipboard.erase(clipboard.begin());
    clipboard.push_back(editor.panelIs->canvasBitmap->clone());
    editor.clipboardIndex = std::int32_t(clipboard.size()) - 1;
}

} // namespace ink
