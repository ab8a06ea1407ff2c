#pragma once

#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "panel/PanelCanvas.h"
#include "panel/tools/BrushTool.h"
#include "panel/tools/MarkerTool.h"
#include "panel/tools/PencilTool.h"
#include "panel/tools/SelectionTool.h"
#include "shell/EditorFixture.h"
#include "shell/EditorScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

namespace ink {

inline bool isWhite(const Raster& raster)
{
    return raster.colorBounds(0xFFFFFF, 0xFFFFFF, ColorMatch::Differs).isEmpty();
}

// The editor's panels, driven by presses, moves and frames on the stage.
class PanelFixture : public EditorFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    std::shared_ptr<PanelCanvas> widePanel() const { return editor->editorScreen().stripB->panel1; }
    std::shared_ptr<PanelCanvas> halfPanel() const { return editor->editorScreen().stripA->panel2; }

    // Focuses the panel and lets the focus tween end.
    void focus(const PanelCanvas& panel)
    {
        tap(panel);
        clock.advance(PanelFocus::durationMs);
    }

    // Chooses the tool in the focused strip's tool list: the active tool's button expands the
    // list, the tool's button picks it.
    void choose(const QString& tool)
    {
        ToolList& list = *static_cast<Strip*>(editor->state().panelIs->parent())->buttons->buttonsList;
        tap(*list.button(list.currentLabel()));
        tap(*list.button(tool));
    }

    // Presses at the first point and moves to each later one, one frame per point. Positions are
    // in panel units.
    // With pressures, a pen's drag, pressure k at point k.
    void drag(const PanelCanvas& panel, const QList<QPointF>& path, const QList<double>& pressures = {})
    {
        const auto pen = [&](qsizetype k) {
            return pressures.isEmpty() ? std::nullopt : std::optional(PenInput { pressures[k], false });
        };
        stage->pointerDown(panel.localToGlobal(path.first()), pen(0));
        clock.runFrames(1);
        for (qsizetype k = 1; k < path.size(); ++k) {
            stage->pointerMove(panel.localToGlobal(path[k]), pen(k));
            clock.runFrames(1);
        }
    }

    static QList<QPointF> line(const QPointF& from, const QPointF& step, int points)
    {
        QList<QPointF> path;
        for (int k = 0; k < points; ++k)
            path.append(from + k * step);
        return path;
    }

    static QRgb pixelAt(const PanelCanvas& panel, const QPointF& at)
    {
        return panel.canvasBitmap->pixel(int(at.x() * PanelCanvas::scale), int(at.y() * PanelCanvas::scale));
    }
};

} // namespace ink
