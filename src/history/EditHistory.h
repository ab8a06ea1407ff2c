#pragma once

namespace ink {

class ClickDispatcher;
class EditorRoot;

// The snapshot history of the focused panel, for undo and redo, and the copy that paste takes from.
// The state is the editor's own fields (clipboard, clipboardIndex, trimclipboard, clipboardMax,
// bitmapCanvasIs); this is what acts on them.
//
// A snapshot is a clone of the panel's raster: the pixels are shared until the panel next draws, which
// then makes the copy, so restoring a snapshot gives back exactly the pixels at the time it was taken.
class EditHistory {
public:
    explicit EditHistory(EditorRoot& editor);

    // The edit menu's rows: copy, paste, undo and redo.
    void connectRows(ClickDispatcher& dispatcher);

    // Takes a snapshot of the focused panel's present picture. After an undo or a redo, it first drops
    // the snapshots after the present one; a full history loses its oldest.
    void addToclipboard();
    // One step back or forward; at either end the snapshot there is drawn again.
    void undo();
    void redo();
    // Clears the history; the snapshots are released.
    void clear();
    // The focused panel's raster itself becomes the source of paste.
    void copy();
    // The copied raster's pixels go into the focused panel's, one to one from the top-left corner and
    // cut at its edges. No snapshot is taken.
    void paste();

private:
    void restore();

    EditorRoot& m_editor;
};

} // namespace ink
