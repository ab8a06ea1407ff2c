#pragma once

#include "panel/HalfPanel.h"
#include "panel/PanelCanvas.h"

namespace ink {

// The single wide panel of a strip in layout 1 ("panel1"). It spans the strip: as wide as two half
// panels and the gutter between them, as tall as a half panel. Focused, it is turned by a quarter
// turn at focusScale, its smallest zoom.
class FullPanel : public PanelCanvas {
public:
    static constexpr double panelWidth = 511;
    static constexpr double panelHeight = HalfPanel::panelHeight;
    static constexpr double focusScale = 1.61;
    static constexpr double focusRotation = 90;

    explicit FullPanel(PanelHost& host);
};

} // namespace ink
