#pragma once

namespace ink {

class EditorRoot;

// The snapshot history of the focused panel, kept in the editor's clipboard fields: the pictures,
// oldest first, the position of the present one, and whether the next snapshot first cuts what
// lies after that position.
class SnapshotHistory {
public:
    // Appends a copy of the focused panel's picture and makes it the present one; the list keeps
    // at most clipboardMax + 1 snapshots. Nothing happens while no panel has been focused.
    static void addToclipboard(EditorRoot& editor);
};

} // namespace ink
