/*
 * Clamps the tension, so 5 is stored as 3.
 */
#include "smooth/curves/CardinalSettings.h"

#include <algorithm>

namespace ink {

void CardinalSettings::setTension(double tension)
{
    m_tension = std::max(minTension, std::min(maxTension, tension));
}

} // namespace ink
