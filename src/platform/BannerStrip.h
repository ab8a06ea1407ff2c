#pragma once

#include "display/Node.h"

namespace ink {

// What stands for a phone's banner advertisement on the desktop: a quiet strip of the banner's
// size, screen-wide, that holds the banner's place whether an ad unit is set or not.
class BannerStrip : public Node {
public:
    static constexpr double height = 100; // a phone's 50-point banner on the 640-unit-wide stage

    explicit BannerStrip(double width);
};

} // namespace ink
