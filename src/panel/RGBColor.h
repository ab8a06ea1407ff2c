#pragma once

namespace ink {

// A colour as three reals, constructed red, green, blue. The brush records (0, 0, 0) in every
// sample; the colour it draws with is kept beside the samples.
struct RGBColor {
    double r = 0;
    double g = 0;
    double b = 0;
};

} // namespace ink
