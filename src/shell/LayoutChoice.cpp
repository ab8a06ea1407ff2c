/*
 * Turns a press on a layout button into a change of its strip's layout. The button gives both the
 * strip and the wanted layout. The change runs at once when nothing would be lost, and otherwise
 * waits for the answer to a native alert, whose callback holds the strip weakly and checks it
 * again before acting.
 */
#include "shell/LayoutChoice.h"

#include "editor/ClickDispatcher.h"
#include "platform/NativeServices.h"
#include "shell/EditorScreen.h"
#include "shell/Strip.h"

namespace ink {

LayoutChoice::LayoutChoice(EditorScreen& screen, NativeServices& native)
    : m_screen(screen)
    , m_native(native)
{
}

void LayoutChoice::connectRows(ClickDispatcher& dispatcher)
{
    dispatcher.connect(ClickRow::LayoutButton, [this](const NodePtr& pressed) { choose(*pressed); });
}

void LayoutChoice::choose(const Node& button)
{
    Strip* const strip = m_screen.stripOfLayoutButton(button);
    if (!strip)
        return;
    const Strip::Layout layout = EditorScreen::layoutOfButton(button);
    // The present layout also takes this branch, where setLayout does nothing, so a filled strip
    // is not asked about a change that would not happen.
    if (layout == strip->layout() || !strip->holdsDrawing()) {
        strip->setLayout(layout);
        return;
    }
    const NativeServices::Alert question { QStringLiteral("Inkvale"),
        QStringLiteral("Switch layout? This strip's drawing will be cleared."), QStringLiteral("Switch"),
        QStringLiteral("Cancel") };
    // The answer may come after the page changed; only a strip still shown switches.
    const std::weak_ptr<Strip> asked = std::static_pointer_cast<Strip>(strip->sharedFromThis());
    m_native.showAlert(question, [asked, layout](NativeServices::AlertButton answer) {
        const auto strip = asked.lock();
        if (strip && strip->parent() && answer == NativeServices::AlertButton::First)
            strip->setLayout(layout);
    });
}

} // namespace ink
