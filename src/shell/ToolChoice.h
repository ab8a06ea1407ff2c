#pragma once

#include "panel/ToolId.h"

namespace ink {

class ClickDispatcher;
class EditorScreen;
class MenuCloser;
class ToolList;
struct EditorState;

// What a press on a tool button does, as the dispatcher's rows ToolList (the list opens or closes),
// the tool's own row (the pressed tool becomes active) and ToolChosen (the panel is committed and the
// other menus close), on the tool bar of the focused panel's strip.
class ToolChoice {
public:
    // Everything given outlives this.
    ToolChoice(EditorState& state, const EditorScreen& screen, MenuCloser& menus);

    void connectRows(ClickDispatcher& dispatcher);

    // Collapses the list when it is expanded, else expands it.
    void toggleList();
    // Makes the tool active; when the list has just collapsed, only its button stays. The brush flag
    // and the focused panel's tools follow the tool.
    void choose(ToolId tool);
    // As the tool list's two presses, from a key or the pen: the open menus close, then the tool is
    // chosen and the list closes.
    void chooseAsTheList(ToolId tool);

private:
    ToolList* focusedList() const;

    EditorState& m_state;
    const EditorScreen& m_screen;
    MenuCloser& m_menus;
};

} // namespace ink
