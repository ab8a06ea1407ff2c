/*
 * Turns pointer positions into ribbon samples on a layer. A press starts the ribbon; each later
 * frame sets the width, then lets the sampling rule decide whether to append. Outside a stroke,
 * frames change nothing.
 */
#include "panel/Brush.h"

#include "panel/PenPressure.h"

namespace ink {

Brush::Brush(const QPointF& pointer)
    : m_temp(pointer)
{
}

void Brush::start(const QPointF& press, Graphics& layer, std::optional<double> pressure)
{
    m_draw = true;
    m_ribbon.reset();
    m_sampledAt = press;
    m_pressure = pressure;
    m_samples = 0;
    // Read before the count goes up, so a pen's ramp starts at 0; without pressure, a new brush's
    // first press gets width 5.
    const double width = sampleWidth();
    ++m_samples;
    m_ribbon.append(PointData { press, 0, QPointF(0, 0), RGBColor {}, width }, m_color, width, layer);
}

double Brush::sampleWidth() const
{
    if (!m_pressure)
        return m_brushWidth;
    return m_brushWidth * PenPressure::factor(PenPressure::ramped(*m_pressure, m_samples));
}

void Brush::useSettings(BrushMode mode, std::int32_t colorIs)
{
    m_brushThickness = mode == BrushMode::Brush ? brushBaseWidth : eraserBaseWidth;
    m_color = mode == BrushMode::Brush ? colorIs : paperColor;
}

void Brush::frame(const QPointF& pointer, Graphics& layer, const BrushRules::Uniform& uniform,
    std::optional<double> pressure)
{
    if (!m_draw)
        return;
    m_brushWidth = BrushRules::widthFor(m_brushThickness, m_temp, pointer);
    // Moves on even when no sample follows, so speed is measured per frame, not per sample.
    m_temp = pointer;
    if (m_pressure && pressure)
        m_pressure = pressure;
    const double width = sampleWidth();
    const auto sample = BrushRules::sampleFor(m_ribbon.points(), m_sampledAt, pointer, width, uniform);
    if (!sample)
        return;
    m_sampledAt = pointer;
    ++m_samples;
    m_ribbon.append(*sample, m_color, width, layer);
}

void Brush::continueRibbon()
{
    // m_samples runs on, so a pen's ramp does not restart mid-stroke.
    m_ribbon.continueFromEnd();
}

void Brush::stop()
{
    m_draw = false;
    m_ribbon.reset();
}

} // namespace ink
