#pragma once

#include "display/Subscription.h"
#include "panel/Marker.h"
#include "panel/PanelTool.h"

namespace ink {

class PanelCanvas;
class PanelHost;
class Stage;

// The marker of one panel: stage handlers that a press on the panel registers, so that the press
// that registers them also starts the stroke; the line redrawn on the live layer at every displayed
// frame; the release, which commits it. In a half panel a press with the marker is also the
// brush's press, whose sampling the marker's redraw wipes at every frame.
class MarkerTool : public PanelTool {
public:
    MarkerTool(PanelCanvas& panel, PanelHost& host);

    // markerDraw and markerPoints.
    const Marker& state() const { return m_marker; }

    void press(Event& press) override;
    Marked commit() override;
    void standDown() override { unregisterHandlers(); }
    // The stroke is committed, and the next one starts only from a press on the panel.
    void endGesture() override;

    // On the stage: pointer-down to canvasMarkerMouseDown and pointer-up to canvasMarkerMouseUp.
    // Registered while a press is on its way, both receive that press and its release.
    void registerHandlers();
    void unregisterHandlers();

    // The press: in focus mode and off a caption, a stroke starts, sampled on the stage's frames.
    void canvasMarkerMouseDown(Event& press);
    // One displayed frame of a stroke.
    void markerLoop();
    // The release, also without an event: the stroke ends and the live layer is committed and
    // cleared.
    void canvasMarkerMouseUp();

private:
    PanelCanvas& m_panel;
    PanelHost& m_host;
    Stage& m_stage;
    Marker m_marker;
    Subscription m_down;
    Subscription m_up;
    Subscription m_frames; // while a stroke is on
};

} // namespace ink
