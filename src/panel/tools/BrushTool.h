#pragma once

#include "display/Subscription.h"
#include "panel/Brush.h"
#include "panel/PanelTool.h"

#include <QtGlobal>

namespace ink {

class Node;
class PanelCanvas;
class PanelHost;
class Stage;

// The brush and the eraser of one panel, one mechanism: the editor's brush flag picks the eraser's
// settings at the press. A stroke is sampled at every displayed frame into a ribbon on the panel's
// live layer; the eraser commits its ribbon in chunks. The half panel's marker presses it too.
// A pen's stroke, brush or eraser, takes the pen's pressure at every sample (PenPressure).
class BrushTool : public PanelTool {
public:
    // Once the eraser's ribbon holds more samples than this, it is committed and a new one begins
    // on its last two samples.
    static constexpr qsizetype eraserChunk = 25;

    BrushTool(PanelCanvas& panel, PanelHost& host);

    // draw, brushWidth, brushThickness, color, points, colorPart, tempX and tempY.
    const Brush& state() const { return m_brush; }

    void press(Event& press) override;
    Marked commit() override;
    void endGesture() override { canvasBrushMouseUp(); }

    // The press, given the owner of the press (the parent of the innermost node it hit) and its
    // position in panel units. In focus mode and off a caption it starts a stroke at that point,
    // sampled on the stage's frames; with the eraser, a press on a caption removes the caption.
    // Either way the tool's settings are taken.
    void canvasBrushMouseDown(Node* owner, const QPointF& press);
    // One displayed frame of a stroke.
    void canvasLoop();
    // The release: the stroke ends and the live layer is committed and cleared.
    void canvasBrushMouseUp();

private:
    void sampleThePointer();
    // The pen's pressure, none for a mouse or a finger.
    std::optional<double> pressure() const;
    void commitAndClear();

    PanelCanvas& m_panel;
    PanelHost& m_host;
    Stage& m_stage;
    Brush m_brush;
    BrushRules::Uniform m_uniform;
    Subscription m_frames; // while a stroke is sampled
};

} // namespace ink
