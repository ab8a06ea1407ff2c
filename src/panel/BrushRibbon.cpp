/*
 * Feeds samples to the trace and draws on the layer just the pieces it reports as changed.
 */
#include "panel/BrushRibbon.h"

#include "display/Graphics.h"

namespace ink {

void BrushRibbon::append(const PointData& sample, std::int32_t colour, double brushWidth, Graphics& layer)
{
    draw(m_trace->append(sample, colour, brushWidth), layer);
}

void BrushRibbon::finish(Graphics& layer)
{
    draw(m_trace->finish(), layer);
}

void BrushRibbon::draw(std::size_t count, Graphics& layer)
{
    // Changed pieces are the trace's last ones: with 5 drawn and count 3, drawing starts at 2.
    if (count > 0)
        layer.drawFrom(m_trace, m_trace->drawnCount() - count, count);
}

void BrushRibbon::continueFromEnd()
{
    m_trace = m_trace->continued();
}

void BrushRibbon::reset()
{
    m_trace = std::make_shared<RibbonTrace>();
}

} // namespace ink
