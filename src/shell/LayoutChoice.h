#pragma once

namespace ink {

class ClickDispatcher;
class EditorScreen;
class NativeServices;
class Node;

// What a press on a layout button does (the dispatcher's row 1): the strip takes the button's
// layout. A strip that holds drawing or captions asks first, since its panels go with the old
// layout; an empty one switches at once.
class LayoutChoice {
public:
    LayoutChoice(EditorScreen& screen, NativeServices& native);

    void connectRows(ClickDispatcher& dispatcher);
    void choose(const Node& button);

private:
    EditorScreen& m_screen;
    NativeServices& m_native;
};

} // namespace ink
