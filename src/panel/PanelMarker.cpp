/*
 * Drives the marker's strokes from stage events. registerHandlers comes first, as it sets the
 * editor and the stage that the press and the frame loop rely on. A press starts the samples and a
 * frame handler, each frame redraws the line on the panel's live layer, and the release commits
 * that layer.
 */
#include "panel/PanelMarker.h"

#include "display/Graphics.h"
#include "display/Stage.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/ToolNames.h"

namespace ink {

PanelMarker::PanelMarker(PanelCanvas& panel)
    : m_panel(panel)
{
}

PanelMarker::~PanelMarker()
{
    unregisterHandlers();
    stopFrames();
}

void PanelMarker::registerHandlers(EditorRoot& editor)
{
    Stage* const stage = m_panel.stage();
    if (!stage)
        return;
    m_editor = &editor;
    m_stage = std::static_pointer_cast<Stage>(stage->sharedFromThis());
    stage->addEventListener(EventType::PointerDown, key("canvasMarkerMouseDown"),
        [this](Event& press) { canvasMarkerMouseDown(press); });
    stage->addEventListener(
        EventType::PointerUp, key("canvasMarkerMouseUp"), [this](Event&) { canvasMarkerMouseUp(); });
}

void PanelMarker::unregisterHandlers()
{
    // The stage is held weakly; if it is gone or was never set, there is nothing to remove.
    if (const auto stage = m_stage.lock()) {
        stage->removeEventListener(EventType::PointerDown, key("canvasMarkerMouseDown"));
        stage->removeEventListener(EventType::PointerUp, key("canvasMarkerMouseUp"));
    }
}

void PanelMarker::stopStartingStrokes()
{
    // The pointer-up handler stays registered.
    if (const auto stage = m_stage.lock())
        stage->removeEventListener(EventType::PointerDown, key("canvasMarkerMouseDown"));
    stopFrames();
}

void PanelMarker::canvasMarkerMouseDown(Event& press)
{
    // A press lands on a caption's line, so the name is looked for on the target's parent.
    const Node* owner = press.target ? press.target->parent() : nullptr;
    if (m_editor->pageMode || (owner && owner->name() == captionName))
        return;
    m_marker.start();
    m_panel.clipboardCopy = true;
    m_stage.lock()->addFrameHandler(key("markerLoop"), [this] { markerLoop(); });
}

void PanelMarker::markerLoop()
{
    const QPointF pointer = m_panel.globalToLocal(m_stage.lock()->pointerPosition());
    m_marker.frame(pointer, m_editor->colorIs, *m_panel.canvas);
}

void PanelMarker::canvasMarkerMouseUp()
{
    m_marker.stop();
    // The commit must precede the clear, or the stroke would be lost.
    m_panel.commitCanvas();
    m_panel.canvas->clear();
    stopFrames();
}

void PanelMarker::stopFrames()
{
    if (const auto stage = m_stage.lock())
        stage->removeFrameHandler(key("markerLoop"));
}

} // namespace ink
