#pragma once

#include "display/Subscription.h"
#include "panel/PanelTool.h"

namespace ink {

class PanelCanvas;
class PanelHost;
class Stage;

// Zoom and pan of the focused panel while the zoom tool is active: a two-finger gesture scales the
// panel, a drag moves it. Both act on the panel itself, whichever of its children lies under the
// fingers, and change only its placement, never its picture. The panel's own gesture, press and
// release handlers are registered at construction, after the panel's press routing.
class ZoomTool : public PanelTool {
public:
    ZoomTool(PanelCanvas& panel, PanelHost& host);

    void press(Event&) override { }
    Marked commit() override { return Marked::No; }

    // fl_ZoomHandler: the gesture scales the panel, never below its focus scale.
    void zoomHandler(const Event& gesture);
    // fl_TouchBeginHandler: the pan starts.
    void touchBeginHandler();
    // fl_TouchEndHandler, also for a release anywhere on the stage: the pan stops.
    void touchEndHandler();

private:
    bool zoomToolActive() const;

    PanelCanvas& m_panel;
    PanelHost& m_host;
    Stage& m_stage;
    Subscription m_gesture;
    Subscription m_touchBegin;
    Subscription m_touchEnd;
    Subscription m_stageTouchEnd; // from the first pan on
};

} // namespace ink
