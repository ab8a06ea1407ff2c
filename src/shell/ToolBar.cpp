#include "shell/ToolBar.h"

#include "display/SvgArt.h"
#include "shell/Artwork.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/ToolList.h"

namespace ink {

ToolBar::ToolBar(EditorRoot& editor)
{
    setName(QStringLiteral("buttons"));
    setVisible(false);
    toolBarFrame = Artwork::art(QStringLiteral("toolBarFrame"), frameRect);
    addChild(toolBarFrame);
    goPageButton
        = Artwork::button(QStringLiteral("goPageButton"), QStringLiteral("goPageButton"), goPageRect);
    addChild(goPageButton);

    buttonsList = make<ToolList>();
    buttonsList->setPosition(toolListAt.x(), toolListAt.y());
    addChild(buttonsList);
    colorPlate = make<ColorPlate>(editor);
    colorPlate->setPosition(colorPlateAt.x(), colorPlateAt.y());
    addChild(colorPlate);
    mList = make<EditMenu>(editor);
    mList->setPosition(editMenuAt.x(), editMenuAt.y());
    addChild(mList);
}

QString ToolBar::activeTool() const
{
    return buttonsList->currentLabel();
}

bool ToolBar::isMenuOpen() const
{
    return buttonsList->hide || colorPlate->isOpen() || mList->isOpen();
}

// The list's labels are exactly the tools' names.
ToolId ToolBar::activeToolId() const
{
    return toolNamed(activeTool()).value_or(ToolId::Brush);
}

} // namespace ink
