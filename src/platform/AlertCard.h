#pragma once

#include "display/Node.h"
#include "display/Subscription.h"
#include "platform/NativeServices.h"

#include <QSizeF>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace ink {

// A two-button alert drawn in the display tree ("alert"): a dimmed backdrop over the whole stage
// that takes every press, so nothing under it is pressed, and a rounded card centred on it
// ("alertCard") with the title ("alertTitle"), the wrapped message ("alertMessage") and the two
// buttons ("alertFirstButton", "alertSecondButton"). The first button is the leading one: on the
// left, or on the right when the message reads right to left. A button answers when it is pressed
// and released on; releasing elsewhere lets it go. The card reports the answer and leaves closing
// to its owner.
class TextBlock;

class AlertCard : public Node {
public:
    using AlertButton = NativeServices::AlertButton;
    using Answered = std::function<void(AlertButton)>;

    AlertCard(const NativeServices::Alert& alert, const QSizeF& stageSize, Answered answered);

    const NodePtr& button(AlertButton which) const { return m_buttons[index(which)]; }
    const NodePtr& card() const { return m_card; }

private:
    static int index(AlertButton which) { return which == AlertButton::First ? 0 : 1; }
    double addBlock(const std::shared_ptr<TextBlock>& block, const QString& name, double top);
    void addButtons(const NativeServices::Alert& alert, double top);
    std::optional<AlertButton> buttonUnder(const Node* target) const;
    void press(const Event& event);
    void release(const Event& event);

    Answered m_answered;
    NodePtr m_card;
    std::array<NodePtr, 2> m_buttons;
    std::optional<AlertButton> m_held; // the button pressed and not yet released
    Subscription m_press;
    Subscription m_release;
};

} // namespace ink
