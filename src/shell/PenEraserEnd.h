#pragma once

#include "display/Subscription.h"
#include "panel/ToolId.h"

#include <optional>

namespace ink {

class EditorRoot;
class Stage;
class ToolChoice;

// The pen's eraser end: while it touches a focused panel, the eraser is the strip's tool, chosen as
// the E key chooses it; when it lifts, the tool chosen before comes back. On the page it is a pointer
// like the tip.
class PenEraserEnd {
public:
    // Everything given outlives this.
    PenEraserEnd(EditorRoot& editor, ToolChoice& tools, Stage& stage);

private:
    void touched();
    void lifted();

    EditorRoot& m_editor;
    ToolChoice& m_tools;
    std::optional<ToolId> m_before; // the tool to give back, while the eraser end touches
    Subscription m_eraserEnd;
};

} // namespace ink
