#pragma once

namespace ink {

struct Event;
class Node;

// One tool of a panel. The panel routes its presses and the end of every gesture to the strip's
// active tool; positions are in panel units.
class PanelTool {
public:
    enum class Marked { No, Yes };

    virtual ~PanelTool() = default;

    // The press on the panel while this tool is active; presses on the panel's children reach it
    // after their own handlers.
    virtual void press(Event& press) = 0;
    // The end of a gesture while this tool is active: what it left pending goes into the picture.
    // Yes when the picture changed in a way that a history snapshot must keep.
    virtual Marked commit() = 0;
    // The tool was chosen for the focused panel, or another one was.
    virtual void activate() { }
    virtual void deactivate() { }
    // A press on the panel found another tool active: the stage handlers of this tool's gestures go.
    virtual void standDown() { }
    // The commit of a tool that draws on the live layer ended the gesture, whichever tool is active:
    // what this tool has under way ends as well (a stroke is committed, pencil strokes dropped).
    virtual void endGesture() { }
    // While the panel is focused, the editor is about to act on a press (or on a key standing for
    // one) on that node, whichever tool is active.
    virtual void beforeControl(const Node& /*pressed*/) { }
};

} // namespace ink
