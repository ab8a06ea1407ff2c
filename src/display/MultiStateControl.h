#pragma once

#include "display/Node.h"

#include <QString>
#include <vector>

namespace ink {

// A control showing one of several labelled states, numbered from 1 (the save button's two states,
// a tool list's seven tools, a tick box's three). Each state has a child node shown only while the
// state is current; the control itself takes the pointer input.
class MultiStateControl : public Node {
public:
    MultiStateControl();

    // Appends a state; its face is added as a child (hidden unless current).
    void addState(const QString& label, const NodePtr& face);
    int stateCount() const { return static_cast<int>(m_states.size()); }
    int currentState() const { return m_current; } // 1-based; 0 when there are no states
    QString currentLabel() const;
    void gotoState(int number); // out of range: ignored
    void gotoState(const QString& label); // unknown label: ignored
    NodePtr face(int number) const;

private:
    struct State {
        QString label;
        NodePtr face;
    };
    void showCurrent();

    std::vector<State> m_states;
    int m_current = 0;
};

} // namespace ink
