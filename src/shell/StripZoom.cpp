/*
 * Scales and drags a strip's panels, but only while the strip's tool bar has the zoom tool active.
 * attach registers the handlers on a panel; a press there starts a drag on the stage, and a
 * release on the panel or on the stage stops it. The stage listener is added at the first such
 * press and removed by the destructor under the same key.
 */
#include "shell/StripZoom.h"

#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "shell/PanelFocus.h"
#include "shell/PanelZoom.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolNames.h"

namespace ink {

namespace {

// A half panel is focused at 511.7 x 553.4, its own size times this.
constexpr double halfFocusScale = 2.088;

// The handlers of the wide panel's layout and those of the half panels' layout have names of
// their own.
QString handlerName(const char* name, const PanelCanvas& panel)
{
    return QString::fromLatin1(name)
        + (panel.panelKind() == PanelKind::Half ? QStringLiteral("2") : QString());
}

} // namespace

double StripZoom::smallestScale(PanelKind kind)
{
    return kind == PanelKind::Full ? PanelFocus::fullScale : halfFocusScale;
}

StripZoom::StripZoom(Strip& strip)
    : m_strip(strip)
{
}

StripZoom::~StripZoom()
{
    // The listener captures this, so it must not outlast the object. If the stage is already gone,
    // there is nothing to remove.
    if (const auto stage = m_stage.lock())
        stage->removeEventListener(EventType::PointerUp, stageKey());
}

void StripZoom::attach(PanelCanvas& panel)
{
    // The listeners capture a plain pointer, since a shared one stored in the panel's own
    // listeners would keep the panel alive.
    PanelCanvas* const p = &panel;
    panel.addEventListener(EventType::Zoom, { this, handlerName("fl_ZoomHandler", panel) },
        [this, p](Event& gesture) { zoomHandler(*p, gesture); });
    panel.addEventListener(EventType::PointerDown, { this, handlerName("fl_TouchBeginHandler", panel) },
        [this, p](Event&) { touchBeginHandler(*p); });
    panel.addEventListener(EventType::PointerUp, { this, handlerName("fl_TouchEndHandler", panel) },
        [this, p](Event&) { touchEndHandler(*p); });
}

void StripZoom::zoomHandler(PanelCanvas& panel, const Event& gesture)
{
    if (!zoomToolActive())
        return;
    // zX and zY are the focused placement that PanelFocus::focus stored, to which a small enough
    // pinch returns the panel.
    PanelZoom::zoom(
        panel, gesture.scaleX, gesture.scaleY, smallestScale(panel.panelKind()), QPointF(panel.zX, panel.zY));
}

void StripZoom::touchBeginHandler(PanelCanvas& panel)
{
    Stage* const stage = panel.stage();
    if (!zoomToolActive() || !stage)
        return;
    // Expired means that no stage was registered yet or that it has gone, so repeated presses on
    // one stage add a single listener.
    if (m_stage.expired()) {
        m_stage = std::static_pointer_cast<Stage>(stage->sharedFromThis());
        stage->addEventListener(EventType::PointerUp, stageKey(), [this](Event&) { stageTouchEndHandler(); });
    }
    stage->startDrag(panel.sharedFromThis());
}

void StripZoom::touchEndHandler(PanelCanvas& panel)
{
    if (zoomToolActive() && panel.stage())
        panel.stage()->stopDrag(&panel);
}

void StripZoom::stageTouchEndHandler()
{
    // The release is not matched to a panel here, so the stop is requested for each panel of the
    // present layout.
    for (const auto& panel : m_strip.panels())
        touchEndHandler(*panel);
}

bool StripZoom::zoomToolActive() const
{
    return m_strip.buttons->activeTool() == ToolNames::zoom;
}

ListenerKey StripZoom::stageKey() const
{
    return { this, QStringLiteral("stopDragPanels") };
}

} // namespace ink
