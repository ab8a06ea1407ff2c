#pragma once

#include "display/Subscription.h"

#include <QString>
#include <vector>

namespace ink {

class EditorRoot;
class EditorScreen;
class Storage;

// The bucket's "close gaps" option: the button closeGapsButton rides on the bucket's button in each
// strip's tool list, so that it shows beside the bucket in the bar while the bucket is the tool, and
// beside it in the opened list. Frame 1 is off, 2 on; a press turns the option over for every strip.
// The choice is kept in the key-value store, so that the app starts with the one last made; a new
// install starts with it off, and the bucket fills exactly.
class CloseGapsChoice {
public:
    static const QString storeKey; // "closeGaps", "true" or "false"
    enum Frame { Off = 1, On = 2 };

    CloseGapsChoice(EditorRoot& editor, const EditorScreen& screen, const Storage& storage);

private:
    void toggle();
    void show();

    EditorRoot& m_editor;
    const EditorScreen& m_screen;
    const Storage& m_storage;
    std::vector<Subscription> m_presses;
};

} // namespace ink
