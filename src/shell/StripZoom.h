#pragma once

#include "display/Event.h"

#include <memory>

namespace ink {

class PanelCanvas;
class Stage;
class Strip;
enum class PanelKind;

// Zoom and pan of a strip's focused panel while the zoom tool is active: a two-finger gesture
// scales the panel, a drag moves it. Both act on the panel itself, whichever of its children lies
// under the fingers, and change only its placement, never its picture.
class StripZoom {
public:
    // The focus scales: a pinch at or below them snaps the panel back to its focused placement.
    static double smallestScale(PanelKind kind);

    explicit StripZoom(Strip& strip);
    ~StripZoom();
    StripZoom(const StripZoom&) = delete;
    StripZoom& operator=(const StripZoom&) = delete;

    // Registers the gesture, press and release handlers on a panel of the layout being entered.
    void attach(PanelCanvas& panel);

    // fl_ZoomHandler and fl_ZoomHandler2.
    void zoomHandler(PanelCanvas& panel, const Event& gesture);
    // fl_TouchBeginHandler and fl_TouchBeginHandler2: the pan starts.
    void touchBeginHandler(PanelCanvas& panel);
    // fl_TouchEndHandler and fl_TouchEndHandler2: the pan stops.
    void touchEndHandler(PanelCanvas& panel);
    // On the stage: a release anywhere stops the pan of the strip's panels.
    void stageTouchEndHandler();

private:
    bool zoomToolActive() const;
    ListenerKey stageKey() const;

    Strip& m_strip;
    std::weak_ptr<Stage> m_stage; // the stage the release handler is registered on, once it is
};

} // namespace ink
