#include "panel/tools/BrushTool.h"

#include "captions/CaptionName.h"
#include "display/Graphics.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"

namespace ink {

// The panel is made before it is placed, so the first frame's speed is measured from the panel's
// origin. That sets only the width of the panel's very first sample, which no piece uses.
BrushTool::BrushTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
    , m_stage(host.stage())
    , m_uniform([&host] { return host.random(); })
{
}

// The owner of a press is the parent of the innermost node it hit.
void BrushTool::press(Event& press)
{
    canvasBrushMouseDown(
        press.target ? press.target->parent() : nullptr, m_panel.globalToLocal(press.stagePos));
    m_panel.clipboardCopy = true;
}

// The release point is the stroke's last sample, taken as a last frame would take it. Only the
// brush and the eraser take it: the half panel's marker wipes what its sampling draws.
PanelTool::Marked BrushTool::commit()
{
    if (m_brush.draw()) {
        sampleThePointer();
        m_brush.finish(*m_panel.canvas);
    }
    return m_panel.endGestures();
}

// The settings come first, so that the press point's sample has the stroke's colour.
void BrushTool::canvasBrushMouseDown(Node* owner, const QPointF& press)
{
    m_brush.useSettings(
        m_host.brush() ? BrushMode::Brush : BrushMode::Eraser, std::int32_t(m_host.colorIs() & 0xFFFFFF));
    const bool onCaption = owner && owner->name() == captionName;
    if (!m_host.pageMode() && !onCaption && m_panel.stage()) {
        m_brush.start(press, *m_panel.canvas, pressure());
        if (!m_frames.active())
            m_frames = m_stage.addFrameHandler([this] { canvasLoop(); });
    }
    if (!m_host.brush() && onCaption)
        m_panel.removeChild(owner);
}

void BrushTool::canvasLoop()
{
    if (!m_brush.draw())
        return;
    sampleThePointer();
    if (!m_host.brush() && m_brush.ribbon().points().size() > eraserChunk) {
        commitAndClear();
        m_brush.continueRibbon();
    }
}

void BrushTool::canvasBrushMouseUp()
{
    m_brush.stop();
    m_frames.reset();
    commitAndClear();
}

void BrushTool::sampleThePointer()
{
    m_brush.frame(m_panel.globalToLocal(m_stage.pointerPosition()), *m_panel.canvas, m_uniform, pressure());
}

std::optional<double> BrushTool::pressure() const
{
    const std::optional<PenInput> pen = m_stage.pointerPen();
    return pen ? std::optional(pen->pressure) : std::nullopt;
}

void BrushTool::commitAndClear()
{
    m_panel.commitCanvas();
    m_panel.canvas->clear();
}

} // namespace ink
