#pragma once

#include "display/Event.h"
#include "display/Node.h"
#include "display/Subscription.h"
#include "panel/ToolId.h"

#include <functional>

namespace ink {

class EditorScreen;
class MenuCloser;
class Stage;
class ToolChoice;
struct EditorState;

// The desktop's keys for the focused panel, each acting through the same steps as the button it
// stands for, so that the history and the press rules hold: Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y
// redo, Ctrl+C and Ctrl+V copy and paste, Escape back to the page, and each tool's key in the tool
// table (B, E, M, P, F, S, Z for the brush, eraser, marker, pencil, bucket fill, selection and
// zoom). They act only in focus mode, where those buttons are shown.
class KeyShortcuts {
public:
    // What the keys act through; everything outlives the shortcuts. dispatchPress hands a press to
    // the editor's rows as the stage's press handler does.
    struct Editor {
        const EditorState& state;
        const EditorScreen& screen;
        MenuCloser& menus;
        ToolChoice& tools;
        std::function<void(const NodePtr&)> dispatchPress;
    };

    KeyShortcuts(Editor editor, Stage& stage);

private:
    void keyDown(const Event& key);
    // As a press on the button: open menus close and the panel is committed, then its rows act.
    void press(const NodePtr& button);
    void tap(const Node& button);

    Editor m_editor;
    Stage& m_stage;
    Subscription m_keys;
};

} // namespace ink
