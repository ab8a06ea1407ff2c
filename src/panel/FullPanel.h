#pragma once

#include "panel/PanelCanvas.h"

namespace ink {

// The single wide panel of a strip in layout 1 ("panel1"). It spans the strip: as wide as two half
// panels and the gutter between them.
class FullPanel : public PanelCanvas {
public:
    static constexpr double panelWidth = 511;
    static constexpr double panelHeight = 553.4 / 2.088; // as tall as a half panel

    explicit FullPanel(EditorRoot& editor);
};

} // namespace ink
