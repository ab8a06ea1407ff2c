#include "shell/ToolBar.h"

#include "display/SvgArt.h"
#include "shell/Artwork.h"

namespace ink {

ToolBar::ToolBar()
{
    setName(QStringLiteral("buttons"));
    setVisible(false);
    toolBarFrame = Artwork::art(QStringLiteral("toolBarFrame"), frameRect);
    addChild(toolBarFrame);
    goPageButton
        = Artwork::button(QStringLiteral("goPageButton"), QStringLiteral("goPageButton"), goPageRect);
    addChild(goPageButton);
}

} // namespace ink
