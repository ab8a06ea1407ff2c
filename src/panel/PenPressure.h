#pragma once

#include <QtGlobal>

namespace ink {

// How a pen's pressure shapes the brush's and the eraser's width, on top of the speed rule: the
// rule's width times a factor of the pressure p, widest^(2p - 1).
//
// - At half pressure the factor is 1, so a pen drawn at its middle pressure draws exactly what a
//   mouse or a finger draws.
// - Equal steps of pressure multiply the width by equal ratios, which is how the eye reads line
//   weight: from a third of the width at the lightest touch to three times it at full pressure. The
//   curve is smooth and rises throughout, and the lightest touch still leaves a line.
// - Over a stroke's first samples the pressure taken is held under a ramp, so that the spike of a pen
//   landing leaves no blob: the stroke's sample k takes at most (k + 1) / (rampSamples + 1).
class PenPressure {
public:
    static constexpr double widest = 3;
    static constexpr qsizetype rampSamples = 4;

    // The factor on the speed rule's width for a pressure in [0, 1].
    static double factor(double pressure);
    // The pressure the stroke's sample number `sample` (0 the first) takes.
    static double ramped(double pressure, qsizetype sample);
};

} // namespace ink
