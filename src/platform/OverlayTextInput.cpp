/*
 * Puts one text field on the stage or takes it off, and reports a press on it through a callback.
 */
#include "platform/OverlayTextInput.h"

#include "display/Stage.h"

namespace ink {

OverlayTextInput::OverlayTextInput(Stage& stage, const QString& name, const QRectF& rect)
    : m_stage(stage)
    , m_field(make<TextField>())
{
    m_field->setName(name);
    m_field->setPosition(rect.x(), rect.y());
    m_field->setBoxSize(rect.width(), rect.height());
    // The callback is looked up at each press, so it may be set after construction or not at all.
    m_press = m_field->addEventListener(EventType::PointerDown, [this](Event&) {
        if (m_keyboardOpened)
            m_keyboardOpened();
    });
}

OverlayTextInput::~OverlayTextInput()
{
    hide();
}

void OverlayTextInput::show()
{
    m_stage.addChild(m_field);
}

void OverlayTextInput::hide()
{
    m_field->removeFromParent();
    // Focus is cleared only when this field holds it, so another object's focus is left alone.
    if (m_stage.focus() == m_field.get())
        m_stage.setFocus(nullptr);
}

} // namespace ink
