#pragma once

#include "display/Node.h"

#include <QRectF>
#include <QStringList>
#include <memory>
#include <vector>

namespace ink {

class EditHistory;
class MenuCloser;
class SvgArt;

// The edit menu "mList": its face, always shown in the tool bar, and the buttons copyButton,
// pasteButton, unDoButton and doButton, which drop down below it on a card while the menu is open.
// A press on the face is a press on the menu. The buttons' actions are the editor's dispatcher rows.
//
// Coordinates: the origin is the top-left corner of the face; the buttons lie towards positive y.
class EditMenu : public Node {
public:
    static const QStringList buttonNames; // in their order down the menu
    static constexpr double buttonSize = 74;
    static constexpr double rowPitch = 72;
    static constexpr double dropTop = 90;
    static constexpr QRectF cardRect { -8, 82, buttonSize + 16,
        dropTop - 82 + 3 * rowPitch + buttonSize + 8 };

    EditMenu(MenuCloser& menus, const EditHistory& history); // closed; both outlive it

    // The menu's own pointer-down handler; it runs before the editor's dispatcher.
    void menuSelection(Event& press);
    // Hides the four buttons.
    void close();
    bool isOpen() const;
    // How faint a button is drawn while it has nothing to act on; it can still be pressed.
    static constexpr double idleAlpha = 0.35;

    NodePtr copyButton, pasteButton, unDoButton, doButton;

private:
    std::vector<NodePtr> buttons() const;
    // Paste is idle while nothing is copied, undo and redo at their ends of the history.
    void showWhatActs();

    MenuCloser& m_menus;
    const EditHistory& m_history;
    std::shared_ptr<SvgArt> m_card;
    Subscription m_selection;
};

} // namespace ink
