/*
 * Connects the trash button to a question whose answer, given through a callback, either starts a
 * save or clears the page.
 */
#include "store/TrashPrompt.h"

#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/PageClearer.h"

namespace ink {

TrashPrompt::TrashPrompt(EditorHooks& hooks, PageClearer& clearer, PageSaver& save, NativeServices& native)
    : m_clearer(clearer)
    , m_save(save)
    , m_native(native)
    , m_self(std::make_shared<TrashPrompt*>(this))
{
    hooks.dispatcher().connect(ClickRow::TrashButton, [this](const NodePtr&) { offer(); });
}

void TrashPrompt::offer()
{
    if (m_clearer.isPageEmpty())
        return;
    m_native.showAlert(alert, [self = std::weak_ptr(m_self)](NativeServices::AlertButton answer) {
        const auto prompt = self.lock();
        if (!prompt)
            return;
        // Every answer but the first button clears the page, so the button for saving must stay
        // first in the alert.
        if (answer == NativeServices::AlertButton::First)
            (*prompt)->m_save.start();
        else
            (*prompt)->m_clearer.clearPage();
    });
}

} // namespace ink
