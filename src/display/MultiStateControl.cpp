#include "display/MultiStateControl.h"

namespace ink {

// Presses on a face are presses on the control: the code that reacts reads the control's name
// and state, never the face's.
MultiStateControl::MultiStateControl()
{
    setMouseChildren(false);
}

void MultiStateControl::addState(const QString& label, const NodePtr& face)
{
    m_states.push_back({ label, face });
    if (face)
        addChild(face);
    if (m_current == 0)
        m_current = 1;
    showCurrent();
}

QString MultiStateControl::currentLabel() const
{
    return m_current == 0 ? QString() : m_states[m_current - 1].label;
}

void MultiStateControl::gotoState(int number)
{
    if (number < 1 || number > stateCount())
        return;
    m_current = number;
    showCurrent();
}

void MultiStateControl::gotoState(const QString& label)
{
    for (int i = 0; i < stateCount(); ++i) {
        if (m_states[i].label == label)
            return gotoState(i + 1);
    }
}

NodePtr MultiStateControl::face(int number) const
{
    return number < 1 || number > stateCount() ? nullptr : m_states[number - 1].face;
}

void MultiStateControl::showCurrent()
{
    for (int i = 0; i < stateCount(); ++i) {
        if (m_states[i].face)
            m_states[i].face->setVisible(i + 1 == m_current);
    }
}

} // namespace ink
