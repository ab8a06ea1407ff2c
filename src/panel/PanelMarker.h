#pragma once

#include "display/Event.h"
#include "panel/Marker.h"

#include <memory>

namespace ink {

class EditorRoot;
class PanelCanvas;
class Stage;

// The marker of one panel: stage handlers that the press routing registers for each stroke, so
// that the press on the panel that registers them also starts the stroke; the line redrawn on the
// live layer at every displayed frame; the release, which commits it. Positions are in panel units.
class PanelMarker {
public:
    explicit PanelMarker(PanelCanvas& panel);
    ~PanelMarker();
    PanelMarker(const PanelMarker&) = delete;
    PanelMarker& operator=(const PanelMarker&) = delete;

    // markerDraw and markerPoints.
    const Marker& state() const { return m_marker; }

    // On the stage: pointer-down to canvasMarkerMouseDown and pointer-up to canvasMarkerMouseUp.
    // Registered while a press is on its way, both receive that press and its release.
    void registerHandlers(EditorRoot& editor);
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
    ListenerKey key(const char* handler) const { return { this, QString::fromLatin1(handler) }; }
    void stopFrames();

    PanelCanvas& m_panel;
    Marker m_marker;
    EditorRoot* m_editor = nullptr; // the editor whose presses the handlers hear, while they do
    std::weak_ptr<Stage> m_stage; // the stage the handlers are registered on, once they are
};

} // namespace ink
