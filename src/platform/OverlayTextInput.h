#pragma once

#include "display/Subscription.h"
#include "display/TextField.h"

#include <QRectF>
#include <functional>
#include <memory>

namespace ink {

class Stage;

// A single-line text input laid over the whole stage, as a phone's native input lies over the app:
// shown, it is put on the stage above everything there; hidden, it is off the stage, which leaves the
// display tree as it was. It reports when the soft keyboard opens for it, which on the desktop is the
// press that gives it the focus. It starts hidden.
class OverlayTextInput {
public:
    // rect in stage coordinates; the stage outlives this.
    OverlayTextInput(Stage& stage, const QString& name, const QRectF& rect);
    ~OverlayTextInput();
    OverlayTextInput(const OverlayTextInput&) = delete;
    OverlayTextInput& operator=(const OverlayTextInput&) = delete;

    TextField& field() const { return *m_field; }
    bool isShown() const { return m_field->parent() != nullptr; }
    void show();
    // A hidden input keeps no keyboard focus, so keys go back to the app.
    void hide();
    void setKeyboardOpened(std::function<void()> opened) { m_keyboardOpened = std::move(opened); }

private:
    Stage& m_stage;
    std::shared_ptr<TextField> m_field;
    std::function<void()> m_keyboardOpened;
    Subscription m_press;
};

} // namespace ink
