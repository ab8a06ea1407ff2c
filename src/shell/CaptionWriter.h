#pragma once

#include "display/Subscription.h"

#include <map>
#include <memory>

namespace ink {

class ArabicTextBox;
class ClickDispatcher;
class EditorHooks;
class EditorScreen;
class MenuCloser;
struct Event;
class PanelCanvas;
class Stage;
class TextField;

// Captions typed onto the focused panel. A press on a tool bar's caption field "textFiled" (the
// dispatcher's row 3) closes the bar's menus and starts a new caption, lastArabicTextBox, and what
// the user then types into the field is that caption's text. Every release anywhere ends any
// caption drag on the focused panel (stopDragStickerStage). A press anywhere but on the field takes
// the keyboard focus off it, so that keys are shortcuts again; while the field has the focus, the
// caption shows a caret where the typing goes.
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
    CaptionWriter(EditorHooks& hooks, MenuCloser& menus, const EditorScreen& screen, Stage& stage);

    void connectRows(ClickDispatcher& dispatcher);
    // The new caption on the panel, tied to the field; the field turns transparent for good and is
    // emptied.
    void addText(PanelCanvas& panel, TextField& field);

private:
    void fieldChanged(const TextField& field);
    void leaveField(const Event& press);
    // The caret on lastArabicTextBox at the field's caret while a tied field has the focus, on no
    // caption otherwise.
    void showCaret();
    void tie(TextField& field);

    EditorHooks& m_hooks;
    MenuCloser& m_menus;
    const EditorScreen& m_screen;
    Stage& m_stage;
    std::map<const TextField*, Subscription> m_tied;
    std::weak_ptr<ArabicTextBox> m_careted;
    Subscription m_press;
    Subscription m_frame;
};

} // namespace ink
