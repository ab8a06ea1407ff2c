#pragma once

#include "panel/PanelTool.h"

#include <QPoint>

namespace ink {

class PanelCanvas;
class PanelHost;

// The bucket: in focus mode, the area of the press's pixel, joined across edges, in exactly that
// pixel's colour, takes the drawing colour. Every gesture with it counts for the history.
class BucketTool : public PanelTool {
public:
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
