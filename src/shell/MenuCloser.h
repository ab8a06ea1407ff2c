#pragma once

namespace ink {

// The menus of a tool bar: the tool list, the palette and the edit menu.
enum class Menu { None, Buttons, Colors, Edit };

// What a menu of the focused panel's tool bar needs to open: the panel committed and the bar's other
// menus closed. The editor root implements it.
class MenuCloser {
public:
    virtual ~MenuCloser() = default;

    // Commits the focused panel, then closes every menu of its tool bar but the one named.
    virtual void hideAllMenu(Menu except = Menu::None) = 0;
};

} // namespace ink
