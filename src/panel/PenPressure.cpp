/*
 * Turns pen pressure into a bounded factor on stroke width.
 */
#include "panel/PenPressure.h"

#include <algorithm>
#include <cmath>

namespace ink {

double PenPressure::factor(double pressure)
{
    return std::pow(widest, 2 * std::clamp(pressure, 0.0, 1.0) - 1);
}

double PenPressure::ramped(double pressure, qsizetype sample)
{
    // Sample 0 takes at most 0.2, sample 4 at most 1.
    return std::min(pressure, double(sample + 1) / double(rampSamples + 1));
}

} // namespace ink
