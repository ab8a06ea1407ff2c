#pragma once

#include "panel/PanelCanvas.h"

namespace ink {

// One of the two panels side by side of a strip in layout 2 ("panel2", "panel3"). Its size is the
// focused size 511.7 x 553.4 divided by 2.088, so that the focused size is the panel at scale 2.088,
// which is also the smallest zoom of a half panel.
class HalfPanel : public PanelCanvas {
public:
    static constexpr double panelWidth = 511.7 / 2.088;
    static constexpr double panelHeight = 553.4 / 2.088;

    explicit HalfPanel(EditorRoot& editor);
};

} // namespace ink
