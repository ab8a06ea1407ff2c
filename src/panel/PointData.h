#pragma once

#include "panel/RGBColor.h"

#include <QPointF>

namespace ink {

// One sample of a brush ribbon, with its fields in the order in which it is constructed. Positions
// are in panel units. Only pt and brushWidth are read when the ribbon is drawn.
struct PointData {
    QPointF pt;
    double time = 0;
    QPointF vel; // the move from the previous sample; (0, 0) for a ribbon's first
    RGBColor color;
    double brushWidth = 0; // the full width of the ribbon here, a whole number
};

} // namespace ink
