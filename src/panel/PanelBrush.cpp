#include "panel/PanelBrush.h"

#include "display/Graphics.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/ToolNames.h"

namespace ink {

// The panel is made before it is placed, so the first frame's speed is measured from the panel's
// origin. That sets only the width of the panel's very first sample, which no piece uses.
PanelBrush::PanelBrush(PanelCanvas& panel)
    : m_panel(panel)
{
}

PanelBrush::~PanelBrush()
{
    stopFrames();
}

void PanelBrush::canvasBrushMouseDown(EditorRoot& editor, Node* owner)
{
    const bool onCaption = owner && owner->name() == captionName;
    Stage* const stage = m_panel.stage();
    if (!editor.pageMode && !onCaption && stage) {
        m_editor = &editor;
        m_brush.start();
        m_frames = stage;
        stage->addFrameHandler(loopKey(), [this] { canvasLoop(); });
    }
    if (!editor.brush && onCaption)
        m_panel.removeChild(owner);
    m_brush.useSettings(
        editor.brush ? BrushMode::Brush : BrushMode::Eraser, std::int32_t(editor.colorIs & 0xFFFFFF));
}

void PanelBrush::canvasLoop()
{
    if (!m_brush.draw() || !m_frames)
        return;
    const QPointF pointer = m_panel.globalToLocal(m_frames->pointerPosition());
    m_brush.frame(pointer, *m_panel.canvas, m_editor->services().random);
    if (!m_editor->brush && m_brush.ribbon().points().size() > eraserChunk) {
        commitAndClear();
        m_brush.startNewRibbon();
    }
}

void PanelBrush::canvasBrushMouseUp()
{
    m_brush.stop();
    stopFrames();
    commitAndClear();
}

void PanelBrush::stopFrames()
{
    if (m_frames)
        m_frames->removeFrameHandler(loopKey());
    m_frames = nullptr;
}

void PanelBrush::commitAndClear()
{
    m_panel.commitCanvas();
    m_panel.canvas->clear();
}

} // namespace ink
