/*
 * Keeps the sampling step at 0.01 or more, without which sample() might never reach 1, and counts
 * the samples.
 */
#include "smooth/curves/CurveSettings.h"

#include <algorithm>

namespace ink {

void CurveSettings::setPrecision(double precision)
{
    m_precision = std::max(minPrecision, std::min(maxPrecision, precision));
}

int CurveSettings::samplesPerPiece() const
{
    int count = 0;
    // Running the real loop makes the count include its accumulated rounding.
    sample([&count](double) { ++count; });
    return count;
}

} // namespace ink
