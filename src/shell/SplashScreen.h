#pragma once

#include "display/Node.h"

#include <memory>
#include <vector>

namespace ink {

class FrameAnimation;

// The first screen: the app's title over a small comic page. Its animation plays the pieces in
// over a copy of the screen; on its 40th frame it stops and removes itself, showing the resting
// screen beneath, which looks exactly like that last frame.
class SplashScreen : public Node {
public:
    static constexpr int animationFrames = 40;

    SplashScreen();

    std::shared_ptr<FrameAnimation> animation; // "splashAnimation", stopped on frame 1 until played

private:
    void showFrame(int frame);

    std::vector<NodePtr> m_animated; // the animation's copies of the pieces, in the pieces' order
};

} // namespace ink
