#pragma once

#include "display/Node.h"

#include <QString>
#include <vector>

namespace ink {

// A control showing one of several labelled states, numbered from 1 (the save button's two states,
// a tool list's seven tools, a tick box's three). Each state has a child node shown only while the
// state is current; the control itself takes the pointer input (mouseChildren is off; a control
// whose other children must be pressed by name, like a tool list, turns it back on).
class MultiStateControl : public Node {
public:
    MultiStateControl();

    // Appends a state; its face is added as a child (hidden unless current). A null face makes a
    // state that shows nothing. The first state added becomes the current one.
    void addState(const QString& label, const NodePtr& face);
    int stateCount() const { return static_cast<int>(m_states.size()); }
    int currentState() const { return m_current; } // 1-based; 0 when there are no states
    QString currentLabel() const;
    void gotoState(int number); // out of range: ignored
    void gotoState(const QString& label); // the first state of that label; unknown: ignored
    NodePtr face(int number) const; // null when out of range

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
