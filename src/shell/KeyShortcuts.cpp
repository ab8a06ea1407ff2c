/*
 * Turns the stage's key events into presses on the focused panel's tool bar. An event first passes
 * the focus check, then its modifiers pick a branch: edit commands go straight to their button's
 * rows, Escape is replayed as a pointer tap, and a bare key is looked up in the tool table.
 */
#include "shell/KeyShortcuts.h"

#include "display/Stage.h"
#include "editor/EditorState.h"
#include "panel/PanelCanvas.h"
#include "shell/EditMenu.h"
#include "shell/EditorScreen.h"
#include "shell/MenuCloser.h"
#include "shell/ToolBar.h"
#include "shell/ToolChoice.h"

#include <optional>

namespace ink {

KeyShortcuts::KeyShortcuts(Editor editor, Stage& stage)
    : m_editor(std::move(editor))
    , m_stage(stage)
{
    m_keys = stage.addEventListener(EventType::Key, [this](Event& key) { keyDown(key); });
}

void KeyShortcuts::keyDown(const Event& key)
{
    // panelIs keeps the last focused panel after the return to the page, so finding a bar does not
    // prove focus; pageMode has to be checked as well.
    ToolBar* const bar = m_editor.screen.toolBarOf(m_editor.state.panelIs.get());
    if (m_editor.state.pageMode || !bar)
        return;
    // Other flags, such as the keypad's, are masked out so that the exact comparisons below still
    // match. Ctrl+Alt+Z, for example, fits no branch and does nothing.
    const Qt::KeyboardModifiers held
        = key.modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const EditMenu& menu = *bar->mList;
    if (held == Qt::ControlModifier) {
        if (key.key == Qt::Key_Z)
            press(menu.unDoButton);
        else if (key.key == Qt::Key_Y)
            press(menu.doButton);
        else if (key.key == Qt::Key_C)
            press(menu.copyButton);
        else if (key.key == Qt::Key_V)
            press(menu.pasteButton);
    } else if (held == (Qt::ControlModifier | Qt::ShiftModifier) && key.key == Qt::Key_Z) {
        press(menu.doButton);
    } else if (held == Qt::NoModifier && key.key == Qt::Key_Escape) {
        tap(*bar->goPageButton);
    } else if (held == Qt::NoModifier) {
        if (const std::optional<ToolId> tool = toolWithKey(key.key))
            m_editor.tools.chooseAsTheList(*tool);
    }
}

// The tools' stage handlers also act on a press on goPageButton (a lifted selection is dropped into
// the picture), so the key taps the button as the pointer would.
void KeyShortcuts::tap(const Node& button)
{
    const QPointF at = button.bounds(nullptr).center();
    m_stage.pointerDown(at);
    m_stage.pointerUp(at);
}

void KeyShortcuts::press(const NodePtr& button)
{
    m_editor.menus.hideAllMenu();
    m_editor.dispatchPress(button);
}

} // namespace ink
