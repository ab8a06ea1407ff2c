/*
 * Passes a half panel's size, about 245.07 by 265.04 units, to PanelCanvas.
 */
#include "panel/HalfPanel.h"

namespace ink {

HalfPanel::HalfPanel(PanelHost& host)
    : PanelCanvas(host, PanelKind::Half, QSizeF(panelWidth, panelHeight), focusScale,
        QStringLiteral("halfPanelFrame"), QStringLiteral(":/assets/halfPanelFrame.svg"))
{
}

} // namespace ink
