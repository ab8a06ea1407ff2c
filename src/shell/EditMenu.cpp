/*
 * Drops the edit buttons down below the face on a card and takes them away again. A press anywhere
 * in the node reaches menuSelection, which closes the other menus, toggles the buttons and lets
 * the card follow them. The same press redraws them bright or faint from the history, so their
 * look is as of the last press on the menu.
 */
#include "shell/EditMenu.h"

#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "history/EditHistory.h"
#include "shell/MenuCloser.h"

#include <algorithm>

namespace ink {

const QStringList EditMenu::buttonNames { QStringLiteral("copyButton"), QStringLiteral("pasteButton"),
    QStringLiteral("unDoButton"), QStringLiteral("doButton") };

EditMenu::EditMenu(MenuCloser& menus, const EditHistory& history)
    : m_menus(menus)
    , m_history(history)
{
    setName(QStringLiteral("mList"));
    m_card = Artwork::art(QStringLiteral("editMenuCard"), cardRect);
    addChild(m_card);
    const auto face = Artwork::art(QStringLiteral("editMenuFace"), QRectF(0, 0, buttonSize, buttonSize));
    face->setName(QStringLiteral("face"));
    addChild(face);

    NodePtr* const fields[] = { &copyButton, &pasteButton, &unDoButton, &doButton };
    // The rows start at 90, 162, 234 and 306; the last ends at 380, which leaves 8 units to the
    // card's lower edge at 388.
    for (int i = 0; i < buttonNames.size(); ++i) {
        *fields[i] = Artwork::button(
            buttonNames[i], buttonNames[i], QRectF(0, dropTop + i * rowPitch, buttonSize, buttonSize));
        addChild(*fields[i]);
    }
    close();

    m_selection = addEventListener(EventType::PointerDown, [this](Event& press) { menuSelection(press); });
}

std::vector<NodePtr> EditMenu::buttons() const
{
    return { copyButton, pasteButton, unDoButton, doButton };
}

// The dispatcher then sees the same press, so a button acts after the menu has closed.
void EditMenu::menuSelection(Event&)
{
    // The edit menu is left out: if this call closed it, the toggle below would open it again at
    // the press meant to close it.
    m_menus.hideAllMenu(Menu::Edit);
    for (const NodePtr& button : buttons())
        button->setVisible(!button->isVisible());
    m_card->setVisible(isOpen());
    showWhatActs();
}

void EditMenu::showWhatActs()
{
    const EditHistory& history = m_history;
    const auto show = [](const NodePtr& button, bool acts) {
        button->childByName(QStringLiteral("face"))->setAlpha(acts ? 1.0 : idleAlpha);
    };
    show(copyButton, true);
    show(pasteButton, history.bitmapCanvasIs() != nullptr);
    show(unDoButton, history.clipboardIndex() > 0);
    // With 3 entries and index 2 there is nothing to redo, since 2 + 1 is not below 3; at index 1
    // redo acts.
    show(doButton, history.clipboardIndex() + 1 < std::int32_t(history.clipboard().size()));
}

void EditMenu::close()
{
    for (const NodePtr& button : buttons())
        button->setVisible(false);
    m_card->setVisible(false);
}

bool EditMenu::isOpen() const
{
    const auto shown = buttons();
    return std::any_of(shown.begin(), shown.end(), [](const NodePtr& button) { return button->isVisible(); });
}

} // namespace ink
