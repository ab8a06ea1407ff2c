#pragma once

#include "app/AppContext.h"

namespace ink {

// Builds the editor as the app's root node: on the context's stage and services, with its state and
// its node kinds' fields in the tree dump, and the desktop's native views drawn above it.
class EditorFactory {
public:
    static NodePtr create(AppContext& context);
};

} // namespace ink
