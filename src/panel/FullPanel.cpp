#include "panel/FullPanel.h"

namespace ink {

FullPanel::FullPanel()
    : PanelCanvas(PanelKind::Full, QSizeF(panelWidth, panelHeight), QStringLiteral("panelFrame"),
        QStringLiteral(":/assets/panelFrame.svg"))
{
}

} // namespace ink
