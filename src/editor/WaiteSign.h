#pragma once

#include "display/FrameAnimation.h"

namespace ink {

// The busy sign `waite`: a card in the middle of the stage with a ring of dots that turns while the
// sign shows. It starts hidden. Shown, it lets presses through, or takes every press on the stage so
// that none reaches what lies under it while the work it stands for is pending. Coordinates are the
// stage's; the sign's origin is the card's centre.
class WaiteSign : public FrameAnimation {
public:
    static constexpr int framesPerTurn = 12; // the ring's twelve dots, one step a frame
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
