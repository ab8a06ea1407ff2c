#include "history/EditHistory.h"

#include "panel/PanelCanvas.h"
#include "shell/ClickDispatcher.h"
#include "shell/EditorRoot.h"

namespace ink {

EditHistory::EditHistory(EditorRoot& editor)
    : m_editor(editor)
{
}

void EditHistory::connectRows(ClickDispatcher& dispatcher)
{
    dispatcher.connect(ClickRow::CopyButton, [this](const NodePtr&) { copy(); });
    dispatcher.connect(ClickRow::PasteButton, [this](const NodePtr&) { paste(); });
    dispatcher.connect(ClickRow::UnDoButton, [this](const NodePtr&) { undo(); });
    dispatcher.connect(ClickRow::DoButton, [this](const NodePtr&) { redo(); });
}

void EditHistory::addToclipboard()
{
    if (!m_editor.panelIs)
        return;
    std::vector<RasterPtr>& snapshots = m_editor.clipboard;
    if (m_editor.trimclipboard) {
        const auto kept
            = snapshots.begin() + std::min<std::size_t>(m_editor.clipboardIndex + 1, snapshots.size());
        for (auto it = kept; it != snapshots.end(); ++it)
            (*it)->release();
        snapshots.erase(kept, snapshots.end());
        m_editor.trimclipboard = false;
    }
    if (snapshots.size() > std::size_t(EditorRoot::clipboardMax)) {
        snapshots.front()->release();
        snapshots.erase(snapshots.begin());
    }
    snapshots.push_back(m_editor.panelIs->canvasBitmap->clone());
    m_editor.clipboardIndex = std::int32_t(snapshots.size()) - 1;
}

void EditHistory::undo()
{
    if (m_editor.clipboardIndex > 0)
        --m_editor.clipboardIndex;
    m_editor.trimclipboard = true;
    restore();
}

void EditHistory::redo()
{
    if (m_editor.clipboardIndex < std::int32_t(m_editor.clipboard.size()) - 1)
        ++m_editor.clipboardIndex;
    m_editor.trimclipboard = true;
    restore();
}

// Snapshot and raster have the same size and are opaque, so the raster becomes exactly the snapshot.
void EditHistory::restore()
{
    const std::int32_t index = m_editor.clipboardIndex;
    if (!m_editor.panelIs || index < 0 || index >= std::int32_t(m_editor.clipboard.size()))
        return;
    const Raster& snapshot = *m_editor.clipboard[std::size_t(index)];
    m_editor.panelIs->canvasBitmap->copyPixels(snapshot, snapshot.rect(), QPoint(0, 0));
}

void EditHistory::clear()
{
    for (const RasterPtr& snapshot : m_editor.clipboard)
        snapshot->release();
    m_editor.clipboard.clear();
    m_editor.clipboardIndex = 0;
    m_editor.trimclipboard = false;
}

void EditHistory::copy()
{
    if (m_editor.panelIs)
        m_editor.bitmapCanvasIs = m_editor.panelIs->canvasBitmap;
}

void EditHistory::paste()
{
    if (!m_editor.panelIs || !m_editor.bitmapCanvasIs)
        return;
    const Raster& source = *m_editor.bitmapCanvasIs;
    m_editor.panelIs->canvasBitmap->copyPixels(source, source.rect(), QPoint(0, 0));
}

} // namespace ink
