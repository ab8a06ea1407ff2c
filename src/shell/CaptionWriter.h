#pragma once

#include "display/Subscription.h"

#include <map>
#include <memory>

namespace ink {

class ClickDispatcher;
class EditorHooks;
class EditorScreen;
class MenuCloser;
class PanelCanvas;
class TextField;

// Captions typed onto the focused panel. A press on a tool bar's caption field "textFiled" (the
// dispatcher's row 3) closes the bar's menus and starts a new caption, lastArabicTextBox, and what
// the user then types into the field is that caption's text. Every release anywhere ends any
// caption drag on the focused panel (stopDragStickerStage).
class CaptionWriter {
public:
    // The caption's box width and drag base on the panel's strip.
    static constexpr double stripABoxWidth = 200;
    static constexpr double boxWidth = 400;
    static constexpr double stripBDragWidth = 510;
    static constexpr double dragWidth = 242;
    static constexpr double dragHeight = 262;
    static constexpr double captionY = 10;

    // Everything given outlives this.
    CaptionWriter(EditorHooks& hooks, MenuCloser& menus, const EditorScreen& screen);

    void connectRows(ClickDispatcher& dispatcher);
    // The new caption on the panel, tied to the field; the field turns transparent for good and is
    // emptied.
    void addText(PanelCanvas& panel, TextField& field);

private:
    void fieldChanged(const TextField& field);
    void tie(TextField& field);

    EditorHooks& m_hooks;
    MenuCloser& m_menus;
    const EditorScreen& m_screen;
    std::map<const TextField*, Subscription> m_tied;
};

} // namespace ink
