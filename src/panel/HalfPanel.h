#pragma once

#include "panel/PanelCanvas.h"

namespace ink {

// One of the two panels side by side of a strip in layout 2 ("panel2", "panel3"). Focused, it is
// shown upright at focusWidth x focusHeight, which is the panel at focusScale, also the smallest
// zoom of a half panel.
class HalfPanel : public PanelCanvas {
public:
    static constexpr double focusWidth = 511.7;
    static constexpr double focusHeight = 553.4;
    static constexpr double focusScale = 2.088;
    static constexpr double panelWidth = focusWidth / focusScale;
    static constexpr double panelHeight = focusHeight / focusScale;

    explicit HalfPanel(PanelHost& host);
};

} // namespace ink
