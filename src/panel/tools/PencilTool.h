#pragma once

#include "panel/PanelTool.h"
#include "smooth/Canvas.h"

namespace ink {

class PanelCanvas;
class PanelHost;

// The smoothed pencil of one panel: its canvas of strokes, in panel units, lies on top of the panel
// (under the captions) while the pencil is the focused panel's tool. Every commit with the pencil
// draws the strokes into the picture and empties the canvas.
class PencilTool : public PanelTool {
public:
    PencilTool(PanelCanvas& panel, PanelHost& host);

    Canvas& pencilCanvas() { return m_canvas; }
    const Canvas& pencilCanvas() const { return m_canvas; }

    // The stroke began in the canvas's own handler; it is first plotted at the first move.
    void press(Event& press) override;
    Marked commit() override;
    // The canvas goes on top of the panel's content with the captions above it, or away.
    void activate() override;
    void deactivate() override;
    // Another tool's commit drops the strokes without drawing them.
    void endGesture() override { m_canvas.flush(); }

private:
    PanelCanvas& m_panel;
    PanelHost& m_host;
    Canvas m_canvas;
};

} // namespace ink
