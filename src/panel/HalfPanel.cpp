#include "panel/HalfPanel.h"

namespace ink {

HalfPanel::HalfPanel()
    : PanelCanvas(PanelKind::Half, QSizeF(panelWidth, panelHeight), QStringLiteral("halfPanelFrame"),
        QStringLiteral(":/assets/halfPanelFrame.svg"))
{
}

} // namespace ink
