#pragma once

#include <QString>

namespace ink {

class ClickDispatcher;
class EditorRoot;
class PanelCanvas;
class ToolList;

enum class PencilLayer { OnTop, Removed };

// What a press on a tool button does, as the dispatcher's rows 4 (the list opens or closes), 5 to 11
// (the pressed tool becomes active) and 16 (the panel is committed and the other menus close), on the
// tool bar of the focused panel's strip.
class ToolChoice {
public:
    explicit ToolChoice(EditorRoot& editor);

    void connectRows(ClickDispatcher& dispatcher);

    // Collapses the list when it is expanded, else expands it.
    void toggleList();
    // Makes the tool active; when the list has just collapsed, only its button stays. The brush flag
    // and the pencil layer follow the tool.
    void choose(const QString& tool);

    // The pencil layer of the panel goes on top of its content with the captions above it, or away.
    static void placePencilLayer(PanelCanvas& panel, PencilLayer placement);

private:
    ToolList* focusedList() const;

    EditorRoot& m_editor;
};

} // namespace ink
