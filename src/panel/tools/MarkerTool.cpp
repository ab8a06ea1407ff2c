/*
 * Runs a stroke through three subscriptions: pointer-down starts the marker and the frame handler,
 * each frame passes the pointer on in panel units, and pointer-up commits. Handlers are added only
 * when inactive, so repeated presses do not double them.
 */
#include "panel/tools/MarkerTool.h"

#include "captions/CaptionName.h"
#include "display/Graphics.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"

namespace ink {

MarkerTool::MarkerTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
    , m_stage(host.stage())
{
}

void MarkerTool::press(Event& press)
{
    // This may run ahead of the page mode test because the brush makes its own before it starts a
    // stroke.
    if (m_panel.panelKind() == PanelKind::Half)
        m_panel.tool(ToolId::Brush).press(press);
    if (m_host.pageMode()) {
        unregisterHandlers();
        return;
    }
    registerHandlers();
    m_panel.clipboardCopy = true;
}

PanelTool::Marked MarkerTool::commit()
{
    return m_panel.endGestures();
}

void MarkerTool::endGesture()
{
    canvasMarkerMouseUp();
    m_down.reset();
}

void MarkerTool::registerHandlers()
{
    if (!m_panel.stage())
        return;
    if (!m_down.active())
        m_down = m_stage.addEventListener(
            EventType::PointerDown, [this](Event& press) { canvasMarkerMouseDown(press); });
    if (!m_up.active())
        m_up = m_stage.addEventListener(EventType::PointerUp, [this](Event&) { canvasMarkerMouseUp(); });
}

void MarkerTool::unregisterHandlers()
{
    m_down.reset();
    m_up.reset();
}

void MarkerTool::canvasMarkerMouseDown(Event& press)
{
    const Node* owner = press.target ? press.target->parent() : nullptr;
    if (m_host.pageMode() || (owner && owner->name() == captionName))
        return;
    m_marker.start();
    m_panel.clipboardCopy = true;
    if (!m_frames.active())
        m_frames = m_stage.addFrameHandler([this] { markerLoop(); });
}

void MarkerTool::markerLoop()
{
    const QPointF pointer = m_panel.globalToLocal(m_stage.pointerPosition());
    // The colour is read at every frame, not fixed at the press.
    m_marker.frame(pointer, m_host.colorIs(), *m_panel.canvas);
}

void MarkerTool::canvasMarkerMouseUp()
{
    m_marker.stop();
    // The commit must come before the clear, which would otherwise empty the layer before its line
    // reached the picture.
    m_panel.commitCanvas();
    m_panel.canvas->clear();
    m_frames.reset();
}

} // namespace ink
