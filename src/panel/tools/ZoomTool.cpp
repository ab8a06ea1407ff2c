/*
 * Turns the panel's gesture into a scale about the panel's zX, zY point, and its press and release
 * into a drag run by the stage. The listeners outlast a change of tool, so each handler first asks
 * the host whether zoom is active.
 */
#include "panel/tools/ZoomTool.h"

#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"
#include "panel/PanelZoom.h"

namespace ink {

ZoomTool::ZoomTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
    , m_stage(host.stage())
{
    m_gesture = panel.addEventListener(EventType::Zoom, [this](Event& gesture) { zoomHandler(gesture); });
    m_touchBegin = panel.addEventListener(EventType::PointerDown, [this](Event&) { touchBeginHandler(); });
    m_touchEnd = panel.addEventListener(EventType::PointerUp, [this](Event&) { touchEndHandler(); });
}

void ZoomTool::zoomHandler(const Event& gesture)
{
    if (!zoomToolActive())
        return;
    PanelZoom::zoom(
        m_panel, gesture.scaleX, gesture.scaleY, m_panel.focusScale(), QPointF(m_panel.zX, m_panel.zY));
}

void ZoomTool::touchBeginHandler()
{
    // The menu is asked last, so only a press that could start a pan reaches it; when it returns
    // true, no drag starts.
    if (!zoomToolActive() || !m_panel.stage() || m_panel.pressClosedMenu())
        return;
    if (!m_stageTouchEnd.active())
        m_stageTouchEnd
            = m_stage.addEventListener(EventType::PointerUp, [this](Event&) { touchEndHandler(); });
    m_stage.startDrag(m_panel.sharedFromThis());
}

void ZoomTool::touchEndHandler()
{
    if (zoomToolActive() && m_panel.stage())
        m_stage.stopDrag(&m_panel);
}

bool ZoomTool::zoomToolActive() const
{
    return m_host.activeTool(m_panel) == ToolId::Zoom;
}

} // namespace ink
