#pragma once

#include "display/Event.h"
#include "panel/Brush.h"

#include <QtGlobal>

namespace ink {

class EditorRoot;
class Node;
class PanelCanvas;
class Stage;

// The brush and the eraser of one panel: the press, the sampling at every displayed frame while a
// stroke is on, the eraser's commits in chunks, and the release. The ribbon is drawn on the panel's
// live layer; positions are in panel units.
class PanelBrush {
public:
    // Once the eraser's ribbon holds more samples than this, it is committed and a new one begins.
    static constexpr qsizetype eraserChunk = 25;

    explicit PanelBrush(PanelCanvas& panel);
    ~PanelBrush();
    PanelBrush(const PanelBrush&) = delete;
    PanelBrush& operator=(const PanelBrush&) = delete;

    // draw, brushWidth, brushThickness, color, points, colorPart, tempX and tempY.
    const Brush& state() const { return m_brush; }

    // The press, given the owner of the press: the parent of the innermost node it hit. In focus
    // mode and off a caption it starts a stroke sampled on the stage's frames; with the eraser, a
    // press on a caption removes the caption. Either way the tool's settings are taken.
    void canvasBrushMouseDown(EditorRoot& editor, Node* owner);
    // One displayed frame of a stroke.
    void canvasLoop();
    // The release: the stroke ends and the live layer is committed and cleared.
    void canvasBrushMouseUp();

private:
    ListenerKey loopKey() const { return { this, QStringLiteral("canvasLoop") }; }
    void stopFrames();
    void commitAndClear();

    PanelCanvas& m_panel;
    Brush m_brush;
    EditorRoot* m_editor = nullptr; // the editor of the stroke in progress
    Stage* m_frames = nullptr; // the stage whose frames run canvasLoop, while they do
};

} // namespace ink
