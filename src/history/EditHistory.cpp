/*
 * Keeps undo as a list of snapshots and an index into it; restore copies the indexed snapshot into
 * the picture. Each step also sets a flag that makes the next snapshot cut the list after the
 * index before it is appended. The paste source is held apart, so clear leaves it in place.
 */
#include "history/EditHistory.h"

#include <algorithm>

namespace ink {

void EditHistory::addToclipboard(const Raster& picture)
{
    if (m_trimclipboard) {
        // With four snapshots, two undos move the index from 3 to 1; the next snapshot keeps
        // entries 0 and 1 and lands at 2. The min covers an empty list, where index 0 plus 1 would
        // pass the end.
        const auto kept
            = m_clipboard.begin() + std::min<std::size_t>(m_clipboardIndex + 1, m_clipboard.size());
        for (auto it = kept; it != m_clipboard.end(); ++it)
            (*it)->release();
        m_clipboard.erase(kept, m_clipboard.end());
        m_trimclipboard = false;
    }
    if (m_clipboard.size() > std::size_t(clipboardMax)) {
        m_clipboard.front()->release();
        m_clipboard.erase(m_clipboard.begin());
    }
    m_clipboard.push_back(picture.clone());
    m_clipboardIndex = std::int32_t(m_clipboard.size()) - 1;
}

void EditHistory::undo()
{
    if (m_clipboardIndex > 0)
        --m_clipboardIndex;
    m_trimclipboard = true;
}

void EditHistory::redo()
{
    // The signed cast gives a limit of -1 for an empty list; unsigned, it would wrap and let the
    // index grow.
    if (m_clipboardIndex < std::int32_t(m_clipboard.size()) - 1)
        ++m_clipboardIndex;
    m_trimclipboard = true;
}

void EditHistory::undo(Raster& picture)
{
    undo();
    restore(picture);
}

void EditHistory::redo(Raster& picture)
{
    redo();
    restore(picture);
}

void EditHistory::restore(Raster& picture) const
{
    if (m_clipboardIndex < 0 || m_clipboardIndex >= std::int32_t(m_clipboard.size()))
        return;
    const Raster& snapshot = *m_clipboard[std::size_t(m_clipboardIndex)];
    picture.copyPixels(snapshot, snapshot.rect(), QPoint(0, 0));
}

void EditHistory::clear()
{
    for (const RasterPtr& snapshot : m_clipboard)
        snapshot->release();
    m_clipboard.clear();
    m_clipboardIndex = 0;
    m_trimclipboard = false;
}

void EditHistory::copy(const RasterPtr& picture)
{
    m_bitmapCanvasIs = picture;
}

void EditHistory::paste(Raster& picture) const
{
    if (m_bitmapCanvasIs)
        picture.copyPixels(*m_bitmapCanvasIs, m_bitmapCanvasIs->rect(), QPoint(0, 0));
}

} // namespace ink
