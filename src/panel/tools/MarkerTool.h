#pragma once

#include "display/Subscription.h"
#include "panel/Marker.h"
#include "panel/PanelTool.h"

namespace ink {

class BrushTool;
class PanelCanvas;
class PanelHost;
class Stage;

// The marker of one panel: stage handlers that a press on the panel registers, so that the press
// that registers them also starts the stroke; the line redrawn on the live layer at every displayed
// frame; the release, which commits it. In a half panel the brush samples the same strokes.
class MarkerTool : public PanelTool {
public:
    // sampler: the brush that samples the marker's strokes too, or null.
    MarkerTool(PanelCanvas& panel, PanelHost& host, Stage& stage, BrushTool* sampler);

    // markerDraw and markerPoints.
    const Marker& state() const { return m_marker; }

    void press(Event& press) override;
    Marked commit() override;
    void standDown() override { unregisterHandlers(); }

    // On the stage: pointer-down to canvasMarkerMouseDown and pointer-up to canvasMarkerMouseUp.
    // Registered while a press is on its way, both receive that press and its release.
    void registerHandlers();
    void unregisterHandlers();
    // After a commit with a drawing tool: the next stroke starts only from a press on the panel.
    void stopStartingStrokes();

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
    BrushTool* m_sampler;
    Marker m_marker;
    Subscription m_down;
    Subscription m_up;
    Subscription m_frames; // while a stroke is on
};

} // namespace ink
