#include "panel/HalfPanel.h"

namespace ink {

HalfPanel::HalfPanel(EditorRoot& editor)
    : PanelCanvas(editor, PanelKind::Half, QSizeF(panelWidth, panelHeight), QStringLiteral("halfPanelFrame"),
        QStringLiteral(":/assets/halfPanelFrame.svg"))
{
}

} // namespace ink
