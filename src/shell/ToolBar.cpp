/*
 * Assembles a strip's tool bar from its frame, page button, caption field, tool list, palette and
 * edit menu, and tells which tool is active and whether a menu is open. The bar starts hidden; its
 * SVG drawings are flagged to get ready in that state, and prepareHidden walks the tree to hand
 * them their transforms. The active tool is not stored here but read from the tool list's label.
 */
#include "shell/ToolBar.h"

#include "captions/ArabicTextBox.h"
#include "display/SvgArt.h"
#include "display/TextField.h"
#include "editor/Artwork.h"
#include "panel/Caption.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/ToolList.h"

namespace ink {

namespace {

// The bar's drawings get ready while it is hidden, so that the focus tween's first frame only copies
// them.
void prepareArtWhileHidden(const Node& node)
{
    for (const auto& child : node.children()) {
        if (auto* const art = dynamic_cast<SvgArt*>(child.get()))
            art->setPreparedWhileHidden(true);
        prepareArtWhileHidden(*child);
    }
}

// What a paint of the bar would show, each with the transform that paint would use.
void prepareShownParts(const Node& node, const QTransform& toTarget, QPainter::RenderHints hints)
{
    for (const auto& child : node.children()) {
        // Skipping a child skips its whole subtree, as a paint would. The bar's own visibility is
        // not tested, since the walk starts at its children.
        if (!child->isVisible() || child->alpha() <= 0)
            continue;
        // The child's transform stands on the left because QTransform applies the left factor
        // first. A child moved by 10 in a target scaled by 2 lands at 20; the other order would
        // give 10.
        const QTransform childToTarget = child->transform() * toTarget;
        child->prepareHidden(childToTarget, hints);
        prepareShownParts(*child, childToTarget, hints);
    }
}

} // namespace

ToolBar::ToolBar(Editor editor)
{
    setName(QStringLiteral("buttons"));
    setVisible(false);
    toolBarFrame = Artwork::art(QStringLiteral("toolBarFrame"), frameRect);
    addChild(toolBarFrame);
    goPageButton
        = Artwork::button(QStringLiteral("goPageButton"), QStringLiteral("goPageButton"), goPageRect);
    addChild(goPageButton);
    placeCaptionField();

    buttonsList = make<ToolList>();
    buttonsList->setPosition(toolListAt.x(), toolListAt.y());
    addChild(buttonsList);
    closeGapsButton = Artwork::stateButton(QStringLiteral("closeGapsButton"),
        { QStringLiteral("closeGapsOff"), QStringLiteral("closeGapsOn") }, closeGapsRect);
    // As a child of the bucket's button it moves and hides with that button, and its rectangle is
    // in that button's coordinates.
    buttonsList->button(toolName(ToolId::Bucket))->addChild(closeGapsButton);
    colorPlate = make<ColorPlate>(editor.menus, editor.state);
    colorPlate->setPosition(colorPlateAt.x(), colorPlateAt.y());
    addChild(colorPlate);
    mList = make<EditMenu>(editor.menus, editor.history);
    mList->setPosition(editMenuAt.x(), editMenuAt.y());
    addChild(mList);
    // Comes last because it flags only drawings already in the tree; a part added after it would
    // be left out.
    prepareArtWhileHidden(*this);
}

void ToolBar::prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    prepareShownParts(*this, toTarget, hints);
}

void ToolBar::placeCaptionField()
{
    captionFieldFace = Artwork::art(QStringLiteral("captionField"), captionFieldRect);
    addChild(captionFieldFace);
    textFiled = make<TextField>();
    textFiled->setName(QStringLiteral("textFiled"));
    textFiled->setPosition(captionFieldRect.x(), captionFieldRect.y());
    textFiled->setBoxSize(captionFieldRect.width(), captionFieldRect.height());
    textFiled->setFont(TextLayout::systemFont(ArabicTextBox::fontSize));
    textFiled->setMaxLength(Caption::maxTypedLength);
    addChild(textFiled);
}

QString ToolBar::activeTool() const
{
    return buttonsList->currentLabel();
}

bool ToolBar::isMenuOpen() const
{
    // A true hide on the tool list counts as that list being open.
    return buttonsList->hide || colorPlate->isOpen() || mList->isOpen();
}

// The list's labels are exactly the tools' names.
ToolId ToolBar::activeToolId() const
{
    return toolNamed(activeTool()).value_or(ToolId::Brush);
}

} // namespace ink
