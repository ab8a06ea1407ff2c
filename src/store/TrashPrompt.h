#pragma once

#include "editor/PageSaver.h"
#include "platform/NativeServices.h"

#include <memory>

namespace ink {

class EditorHooks;
class PageClearer;

// The trash button's row: on a page with a drawing it asks whether to save the comic first. "Yes"
// saves and keeps the page; "No" clears the page. An empty page is left alone without asking.
class TrashPrompt {
public:
    static constexpr const NativeServices::Alert& alert = PageSaver::savePrompt;

    // Everything given outlives this.
    TrashPrompt(EditorHooks& hooks, PageClearer& clearer, PageSaver& save, NativeServices& native);

private:
    void offer();

    PageClearer& m_clearer;
    PageSaver& m_save;
    NativeServices& m_native;
    // The answer may come after the editor is gone; it then finds this expired.
    std::shared_ptr<TrashPrompt*> m_self;
};

} // namespace ink
