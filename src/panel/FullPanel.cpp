#include "panel/FullPanel.h"

namespace ink {

FullPanel::FullPanel(EditorRoot& editor)
    : PanelCanvas(editor, PanelKind::Full, QSizeF(panelWidth, panelHeight), QStringLiteral("panelFrame"),
        QStringLiteral(":/assets/panelFrame.svg"))
{
}

} // namespace ink
