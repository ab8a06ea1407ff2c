#include "shell/CloseGapsChoice.h"

#include "display/MultiStateControl.h"
#include "platform/KeyValueStore.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/ToolBar.h"

namespace ink {

const QString CloseGapsChoice::storeKey = QStringLiteral("closeGaps");

// Only the exact text "true" turns the option on: a missing value or a store that cannot be read
// starts with the exact fill.
CloseGapsChoice::CloseGapsChoice(EditorRoot& editor, const EditorScreen& screen, const Storage& storage)
    : m_editor(editor)
    , m_screen(screen)
    , m_storage(storage)
{
    const auto store = KeyValueStore::open(m_storage, EditorRoot::storeName);
    m_editor.state().closeGaps = store && store->value(storeKey) == QStringLiteral("true");
    for (const Strip* strip : m_screen.strips())
        m_presses.push_back(strip->buttons->closeGapsButton->addEventListener(
            EventType::PointerDown, [this](Event&) { toggle(); }));
    show();
}

// A store that cannot be written keeps the choice for this run only, which loses nothing drawn.
void CloseGapsChoice::toggle()
{
    bool& closeGaps = m_editor.state().closeGaps;
    closeGaps = !closeGaps;
    show();
    if (auto opened = KeyValueStore::open(m_storage, EditorRoot::storeName)) {
        KeyValueStore store = std::move(opened).value();
        store.setValue(storeKey, closeGaps ? QStringLiteral("true") : QStringLiteral("false"));
        static_cast<void>(store.flush());
    }
}

void CloseGapsChoice::show()
{
    for (const Strip* strip : m_screen.strips())
        strip->buttons->closeGapsButton->gotoState(m_editor.state().closeGaps ? On : Off);
}

} // namespace ink
