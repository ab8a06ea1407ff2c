#pragma once

#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/EditorFixture.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <QList>

namespace ink {

// The editor's panels driven by presses, moves and frames on the stage, with a tool chosen.
class PanelToolFixture : public EditorFixture {
protected:
    static constexpr QRgb white = 0xFFFFFFFF;

    void SetUp() override { openEditorSeenHelp(); }

    std::shared_ptr<PanelCanvas> widePanel() const { return editor->stripB->panel1; }
    std::shared_ptr<PanelCanvas> halfPanel() const { return editor->stripA->panel2; }
    static Strip& stripOf(const PanelCanvas& panel) { return *static_cast<Strip*>(panel.parent()); }

    // Focuses the panel and lets the focus tween end.
    void focus(const PanelCanvas& panel)
    {
        tap(panel);
        clock.advance(PanelFocus::durationMs);
    }

    void returnToPage(const PanelCanvas& panel)
    {
        tap(*stripOf(panel).buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
    }

    // The tool list is not built yet. Choosing a tool there leaves these two set like this and
    // commits the focused panel.
    void choose(const QString& tool)
    {
        editor->lastBrush = tool;
        editor->brush = tool != QLatin1StringView("clearButton");
        if (editor->panelIs)
            editor->panelIs->allMouseUp();
    }

    // Presses at the first point and moves to each later one, one frame per point. Positions are
    // in the panel's units.
    void drag(const PanelCanvas& panel, const QList<QPointF>& path)
    {
        stage->pointerDown(panel.localToGlobal(path.first()));
        clock.runFrames(1);
        for (const QPointF& at : path.sliced(1)) {
            stage->pointerMove(panel.localToGlobal(at));
            clock.runFrames(1);
        }
    }

    void release(const PanelCanvas& panel, const QPointF& at) { stage->pointerUp(panel.localToGlobal(at)); }

    static QList<QPointF> line(const QPointF& from, const QPointF& step, int points)
    {
        QList<QPointF> path;
        for (int k = 0; k < points; ++k)
            path.append(from + k * step);
        return path;
    }

    static bool isWhite(const Raster& raster)
    {
        return raster.colorBounds(0xFFFFFF, 0xFFFFFF, ColorMatch::Differs).isEmpty();
    }
};

} // namespace ink
