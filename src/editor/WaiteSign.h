#pragma once

#include "display/FrameAnimation.h"

namespace ink {

// The busy sign `waite`: a card in the middle of the stage with a ring of dots that turns while the
// sign shows. It starts hidden. Shown, it lets presses through, or takes every press on the stage so
// that none reaches what lies under it while the work it stands for is pending. Coordinates are the
// stage's; the sign's origin is the card's centre.
class WaiteSign : public FrameAnimation {
public:
    static constexpr int ringSteps = 12; // the ring's twelve dots
    // One step every few frames, as the submit sign's ring turns: a step redraws the ring, and at
    // one a frame the sign alone kept a core busier than any screen at rest.
    static constexpr int framesPerStep = 4;
    static constexpr int framesPerTurn = ringSteps * framesPerStep;
    static constexpr double centreX = 320;
    static constexpr double centreY = 568;

    enum class Presses { PassThrough, Taken };

    explicit WaiteSign(Presses presses = Presses::PassThrough);

    // Starts turning from the ring's first step; needs the sign to be on the stage.
    void show();
    void hide();

private:
    NodePtr m_ring;
};

} // namespace ink
