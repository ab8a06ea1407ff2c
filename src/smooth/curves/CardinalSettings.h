#pragma once

#include "smooth/curves/CurveSettings.h"

namespace ink {

// The cardinal curve's class-wide settings: those of every curve, and the tension that scales its
// tangents. A default-constructed object holds the defaults.
class CardinalSettings : public CurveSettings {
public:
    static constexpr double defaultTension = 1;
    static constexpr double minTension = -3;
    static constexpr double maxTension = 3;

    // Stored clamped to [-3, 3] (a value that is not a number stores 3).
    double tension() const { return m_tension; }
    void setTension(double tension);

private:
    double m_tension = defaultTension;
};

} // namespace ink
