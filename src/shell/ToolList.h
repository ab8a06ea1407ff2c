#pragma once

#include "display/MultiStateControl.h"
#include "panel/ToolId.h"
#include "shell/Visibility.h"

#include <QRectF>
#include <QStringList>
#include <memory>

namespace ink {

class SvgArt;

// The tool list "buttonsList": one state per tool, labelled with the tool's identifier (the current
// label is the strip's active tool), and a button for each tool, named by the identifiers, as its
// children, in the order of ToolId. Collapsed, only one button shows, in the tool bar; expanded, that
// button stays in the bar and the others drop down below it on a card, in their fixed order.
//
// Coordinates: the origin is the top-left corner of the button shown in the bar; the list opens
// towards positive y.
class ToolList : public MultiStateControl {
public:
    // The tool identifiers, in the order of the list.
    static const QStringList tools;
    static constexpr double buttonSize = 74;
    static constexpr double rowPitch = 72; // between the dropped-down buttons
    static constexpr double dropTop = 90; // the first dropped-down button
    static constexpr QRectF cardRect { -8, 82, buttonSize + 16,
        dropTop - 82 + double(toolCount - 2) * rowPitch + buttonSize + 8 };

    ToolList(); // on "brushButton", collapsed

    // True while the list is expanded.
    bool hide = false;

    // Sets `hide` to show and shows or hides all the buttons; then, when keep names a tool, shows
    // its button. The button kept, or else the active tool's, is the one in the bar.
    void hideButtonsList(Visibility show, const QString& keep = QString());

    NodePtr button(const QString& tool) const;

private:
    void arrange(const QString& inBar);

    std::shared_ptr<SvgArt> m_card;
};

} // namespace ink
