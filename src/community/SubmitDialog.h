#pragma once

#include "display/Node.h"

#include <QRectF>
#include <QString>
#include <array>
#include <memory>

namespace ink {

class MultiStateControl;
class SubmitProgress;

// The submission dialog `submit`, an overlay hidden at rest: the card with the title's slot (the
// text input lies over it), the hint under it, the notice that stands in for both on an empty page,
// three confirmation boxes, the submit and close buttons and the progress animation, which covers
// the submit button while it shows. Coordinates are the stage's.
class SubmitDialog : public Node {
public:
    // The title's slot, in stage coordinates: the text input is laid over it.
    static constexpr QRectF titleRect { 0, 210, 640, 75 };
    static constexpr int titleFontSize = 30;
    // Tick box states; a submit attempt marks every box not ticked as missing.
    enum TickState { Unticked = 1, Ticked = 2, Missing = 3 };
    // typeInfo's states: the ordinary hint, and the request for a title.
    enum TypeInfoState { Hint = 1, TitleNeeded = 2 };

    SubmitDialog();

    // The title being posted, shown in its slot while the text input is hidden for the upload and
    // its outcome, so that the slot does not stand empty.
    void showPostedTitle(const QString& title);
    void hidePostedTitle();

    std::array<std::shared_ptr<MultiStateControl>, 3> ticks; // tick1, tick2, tick3
    NodePtr trueButton;
    NodePtr closeButton;
    std::shared_ptr<MultiStateControl> typeInfo;
    NodePtr nothing;
    std::shared_ptr<SubmitProgress> animation;

private:
    NodePtr m_postedTitle;
};

} // namespace ink
