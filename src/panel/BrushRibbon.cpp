#include "panel/BrushRibbon.h"

namespace ink {

void BrushRibbon::append(const PointData& sample, std::int32_t colour, int brushWidth, Graphics& layer)
{
    m_points.append(sample);
    m_colorPart.append(colour);
    const qsizetype firstChanged = RibbonGeometry::calculatePoints(m_points, brushWidth, m_outlines);
    // Piece i spans outline entries i - 1 to i + 1.
    RibbonGeometry::drawCurve(layer, m_outlines, m_colorPart, firstChanged - 1);
}

void BrushRibbon::reset()
{
    m_points = {};
    m_colorPart = {};
    m_outlines = {};
}

} // namespace ink
