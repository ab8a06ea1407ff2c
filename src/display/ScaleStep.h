#pragma once

#include <cmath>

namespace ink {

// The scale an image cache is made at for a device scale: exact powers of 2^(1/8), never below the
// input, so that a node growing in a tween is rasterized a handful of times rather than at every frame
// and its image is only ever shrunk (never blown up) on screen.
inline double scaleStepAtLeast(double deviceScale)
{
    constexpr double stepsPerOctave = 8;
    if (deviceScale <= 0)
        return 0;
    // A tiny slack keeps scales that are exact steps (1, 2) from rounding up a whole step.
    const double steps = std::ceil(std::log2(deviceScale) * stepsPerOctave - 1e-9);
    return std::exp2(steps / stepsPerOctave);
}

} // namespace ink
