/*
 * Turns the pointer position of each frame into ribbon samples for one stroke. A call to start
 * opens the ribbon and lets frame work; finish has to come before stop, which empties the ribbon.
 */
#include "panel/Brush.h"

namespace ink {

Brush::Brush(const QPointF& pointer)
    : m_temp(pointer)
{
}

void Brush::start(const QPointF& press, Graphics& layer)
{
    m_draw = true;
    m_ribbon.reset();
    m_sampledAt = press;
    m_ribbon.append(PointData { press, 0, QPointF(0, 0), RGBColor {}, double(m_brushWidth) }, m_color,
        m_brushWidth, layer);
}

void Brush::useSettings(BrushMode mode, std::int32_t colorIs)
{
    m_brushThickness = mode == BrushMode::Brush ? brushBaseWidth : eraserBaseWidth;
    m_color = mode == BrushMode::Brush ? colorIs : paperColor;
}

void Brush::frame(const QPointF& pointer, Graphics& layer, const BrushRules::Uniform& uniform)
{
    if (!m_draw)
        return;
    // Measured before m_temp is replaced, or the speed would come out as zero.
    m_brushWidth = BrushRules::widthFor(m_brushThickness, m_temp, pointer);
    m_temp = pointer;
    const auto sample = BrushRules::sampleFor(m_ribbon.points(), m_sampledAt, pointer, m_brushWidth, uniform);
    if (!sample)
        return;
    // Stored without the jitter: compared with a jittered position, a still pointer would seem to
    // have moved and add samples.
    m_sampledAt = pointer;
    m_ribbon.append(*sample, m_color, m_brushWidth, layer);
}

void Brush::continueRibbon()
{
    m_ribbon.continueFromEnd();
}

void Brush::stop()
{
    m_draw = false;
    m_ribbon.reset();
}

} // namespace ink
