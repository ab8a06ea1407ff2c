#include "panel/BrushRibbon.h"

#include <algorithm>

namespace ink {

void BrushRibbon::append(const PointData& sample, std::int32_t colour, double brushWidth, Graphics& layer)
{
    m_points.append(sample);
    m_colorPart.append(colour);
    const qsizetype firstChanged = RibbonGeometry::calculatePoints(m_points, brushWidth, m_outlines);
    // Piece i spans outline entries i - 1 to i + 1 (the first piece 0 and 1, the last n - 2 and
    // n - 1), and reaches back over the pieces before it with entries it does not change.
    RibbonGeometry::drawCurve(layer, m_outlines, m_colorPart, firstChanged - 1, RibbonGeometry::End::Open);
}

void BrushRibbon::finish(Graphics& layer)
{
    RibbonGeometry::drawCurve(layer, m_outlines, m_colorPart, m_outlines.right.size() - 1);
}

void BrushRibbon::continueFromEnd()
{
    m_points = m_points.last(std::min<qsizetype>(m_points.size(), 2));
    m_colorPart = m_colorPart.last(m_points.size());
    m_outlines = {};
    RibbonGeometry::calculatePoints(m_points, 0, m_outlines); // two samples need no brush width
}

void BrushRibbon::reset()
{
    m_points = {};
    m_colorPart = {};
    m_outlines = {};
}

} // namespace ink
