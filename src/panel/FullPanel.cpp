/*
 * Only passes the wide panel's size, zoom and frame drawing to PanelCanvas.
 */
#include "panel/FullPanel.h"

namespace ink {

FullPanel::FullPanel(PanelHost& host)
    : PanelCanvas(host, PanelKind::Full, QSizeF(panelWidth, panelHeight), focusScale,
        QStringLiteral("panelFrame"), QStringLiteral(":/assets/panelFrame.svg"))
{
}

} // namespace ink
