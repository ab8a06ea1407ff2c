#pragma once

#include "panel/BrushRibbon.h"
#include "panel/BrushRules.h"

#include <QPointF>
#include <cstdint>
#include <optional>

namespace ink {

class Graphics;

// Which of the two tools that share the brush mechanism a press uses.
enum class BrushMode { Brush, Eraser };

// The speed-sensitive brush of one panel: its settings, the pointer position of the previous frame
// and the ribbon being drawn. The eraser is the same ribbon in the paper's colour with a larger
// base width. Positions are in panel units.
class Brush {
public:
    static constexpr double brushBaseWidth = 1.5;
    static constexpr double eraserBaseWidth = 15;
    static constexpr std::int32_t paperColor = 0xFFFFFF;

    // pointer: the position that the first frame's speed is measured from.
    explicit Brush(const QPointF& pointer = {});

    bool draw() const { return m_draw; }
    int brushWidth() const { return m_brushWidth; }
    double brushThickness() const { return m_brushThickness; }
    std::int32_t color() const { return m_color; }
    double tempX() const { return m_temp.x(); }
    double tempY() const { return m_temp.y(); }
    const BrushRibbon& ribbon() const { return m_ribbon; }

    // A stroke begins at the press, in a new ribbon whose first sample is the press point; frames
    // sample from now on. Takes the colour of the settings in use. With a pen's pressure the stroke
    // is the pen's to its end: its widths follow the pressure (PenPressure); without, they are the
    // speed rule's.
    void start(const QPointF& press, Graphics& layer, std::optional<double> pressure = std::nullopt);
    // The base width and colour for the mode; colorIs is the editor's drawing colour.
    void useSettings(BrushMode mode, std::int32_t colorIs);
    // One displayed frame while a stroke is on: the width from the pointer's speed, then a sample
    // when the sampling rule allows, drawn onto the layer; uniform gives its jitter. A pen's stroke
    // takes the pressure given, or keeps its last one. Does nothing between strokes.
    void frame(const QPointF& pointer, Graphics& layer, const BrushRules::Uniform& uniform,
        std::optional<double> pressure = std::nullopt);
    // A new ribbon begins where the last one ended (see BrushRibbon::continueFromEnd).
    void continueRibbon();
    // The stroke ends; the layer keeps what was drawn.
    void stop();
    // The stroke's ribbon is complete and rounds its end on the layer.
    void finish(Graphics& layer) { m_ribbon.finish(layer); }

private:
    // The width of the stroke's next sample.
    double sampleWidth() const;

    bool m_draw = false;
    int m_brushWidth = 5;
    double m_brushThickness = brushBaseWidth;
    std::int32_t m_color = 0;
    QPointF m_temp;
    QPointF m_sampledAt; // the pointer where the last sample was taken, before its jitter
    std::optional<double> m_pressure; // a pen's stroke: its latest pressure
    qsizetype m_samples = 0; // taken in the stroke so far, over all its ribbons
    BrushRibbon m_ribbon;
};

} // namespace ink
