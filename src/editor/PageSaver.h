#pragma once

#include "platform/NativeServices.h"

#include <functional>

namespace ink {

// Saves the page as the save button does, for those that offer a save before the page is
// replaced; the store implements it.
class PageSaver {
public:
    // The question asked before a page with a drawing is replaced: "Yes" saves it first.
    static const NativeServices::Alert savePrompt;

    virtual ~PageSaver() = default;

    // A save given its own next step runs that, in place of the saved notice, once it succeeded.
    virtual void start(std::function<void()> afterSaved = {}) = 0;
};

} // namespace ink
