/*
 * Builds the card and one state and button per tool, then switches between the collapsed and
 * expanded layouts. hideButtonsList() sets the visibility and arrange() the positions, which are
 * worked out afresh at each change.
 */
#include "shell/ToolList.h"

#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "panel/ToolId.h"

namespace ink {

const QStringList ToolList::tools = [] {
    QStringList names;
    for (const ToolId tool : allTools)
        names.append(toolName(tool));
    return names;
}();

ToolList::ToolList()
{
    setName(QStringLiteral("buttonsList"));
    // The buttons are pressed by name; the card between them is pressed as the list.
    setMouseChildren(true);
    m_card = Artwork::art(QStringLiteral("toolListCard"), cardRect);
    addChild(m_card);
    for (const QString& tool : tools) {
        addState(tool, nullptr);
        addChild(Artwork::button(tool, tool, QRectF(0, 0, buttonSize, buttonSize)));
    }
    // The states have to exist by now, because the current label picks the button that stays
    // visible.
    hideButtonsList(Visibility::Hidden, currentLabel());
}

NodePtr ToolList::button(const QString& tool) const
{
    return childByName(tool);
}

void ToolList::hideButtonsList(Visibility show, const QString& keep)
{
    hide = show == Visibility::Shown;
    m_card->setVisible(hide);
    for (const QString& tool : tools)
        button(tool)->setVisible(hide);
    // This must follow the loop above, which has just hidden every button when collapsing.
    if (const NodePtr kept = keep.isEmpty() ? nullptr : button(keep))
        kept->setVisible(true);
    arrange(keep.isEmpty() ? currentLabel() : keep);
}

void ToolList::arrange(const QString& inBar)
{
    // The button in the bar takes no row, so the other six close up at y = 90, 162, 234, 306, 378
    // and 450.
    double y = dropTop;
    for (const QString& tool : tools) {
        if (tool == inBar) {
            button(tool)->setY(0);
            continue;
        }
        button(tool)->setY(y);
        y += rowPitch;
    }
}

} // namespace ink
