#pragma once

#include "panel/PanelTool.h"

#include <QPoint>

namespace ink {

class PanelCanvas;
class PanelHost;

// The bucket: in focus mode, the area of the press's pixel, joined across edges, in exactly that
// pixel's colour, takes the drawing colour. Every gesture with it counts for the history.
//
// With the editor's "close gaps" option the area stops at gaps of up to gapLimit pixels between lines
// and between a line and the panel's frame. Eight pixels are four panel units: the gaps a quick line
// leaves where it was meant to meet another, a little over a finger's slip on the focused panel; a
// gap cut on purpose with the eraser, 30 pixels wide, stays open.
class BucketTool : public PanelTool {
public:
    static constexpr int gapLimit = 8;
    // The frame's line covers the picture's outer 4 units, where a fill that closes gaps does not go.
    static constexpr double frameLineWidth = 4;

    BucketTool(PanelCanvas& panel, PanelHost& host);

    // The pixel of the press: its position in the coordinates of the node it hit (on bare paper the
    // panel itself), times the panel's pixels per unit, whole parts.
    static QPoint startPixel(const Event& press);

    void press(Event& press) override;
    Marked commit() override { return Marked::Yes; }

private:
    PanelCanvas& m_panel;
    PanelHost& m_host;
};

} // namespace ink
