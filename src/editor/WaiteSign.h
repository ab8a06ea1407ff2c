#pragma once

#include "display/FrameAnimation.h"

namespace ink {

// The busy sign `waite`: a card in the middle of the stage with a ring of dots that turns while the
// sign shows. It starts hidden and takes no pointer input. Coordinates are the stage's; the sign's
// origin is the card's centre.
class WaiteSign : public FrameAnimation {
public:
    static constexpr int framesPerTurn = 12; // the ring's twelve dots, one step a frame
    static constexpr double centreX = 320;
    static constexpr double centreY = 568;

    WaiteSign();

    // Starts turning from the ring's first step; needs the sign to be on the stage.
    void show();
    void hide();

private:
    NodePtr m_ring;
};

} // namespace ink
