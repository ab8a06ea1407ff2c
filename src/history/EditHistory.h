#pragma once

#include "display/Raster.h"

#include <cstdint>
#include <vector>

namespace ink {

// The snapshot history of one picture, for undo and redo, and the copy that paste takes from.
//
// A snapshot is a clone of the picture: the pixels are shared until the picture next changes, which
// then makes the copy, so restoring a snapshot gives back exactly the pixels at the time it was
// taken. Snapshots and pictures have the same size and are opaque.
class EditHistory {
public:
    // A full history holds clipboardMax + 1 snapshots: clipboardMax steps back.
    static constexpr std::int32_t clipboardMax = 3;

    const std::vector<RasterPtr>& clipboard() const { return m_clipboard; }
    std::int32_t clipboardIndex() const { return m_clipboardIndex; }
    bool trimclipboard() const { return m_trimclipboard; }
    const RasterPtr& bitmapCanvasIs() const { return m_bitmapCanvasIs; }

    // Takes a snapshot of the picture. After an undo or a redo, it first drops the snapshots after
    // the present one; a full history loses its oldest.
    void addToclipboard(const Raster& picture);
    // One step back or forward, then the snapshot there is drawn into the picture (at either end
    // the one already there is drawn again).
    void undo(Raster& picture);
    void redo(Raster& picture);
    // The same steps with no picture to draw into.
    void undo();
    void redo();
    // Empties the history; the snapshots are released.
    void clear();
    // The picture itself becomes the source of paste: later drawing on it shows in what is pasted.
    void copy(const RasterPtr& picture);
    // The copied raster's pixels go into the picture, one to one from the top-left corner and cut
    // at its edges. No snapshot is taken; nothing happens before a copy.
    void paste(Raster& picture) const;

private:
    void restore(Raster& picture) const;

    std::vector<RasterPtr> m_clipboard;
    std::int32_t m_clipboardIndex = 0;
    bool m_trimclipboard = false;
    RasterPtr m_bitmapCanvasIs;
};

} // namespace ink
