#pragma once

#include "display/Graphics.h"

#include <QPointF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ink {

// The marker of one panel: a line of even width through samples taken once a displayed frame,
// smoothed by quadratic curves that turn at the middles of the segments. Positions are in panel
// units; the width is too, so a commit at twice the size makes the line 6 pixels wide.
class Marker {
public:
    static constexpr double lineWidth = 3;
    // The line is stroked as paths of this many curves each, the last one shorter. A finished path
    // is a closed piece of the layer, which keeps it rasterized while the line is rebuilt frame
    // after frame, so a frame strokes only the last path afresh. At full opacity with round caps and
    // joins the paths meet as one line would.
    static constexpr std::size_t curvesPerPath = 32;

    bool markerDraw() const { return m_markerDraw; }
    const std::vector<QPointF>& markerPoints() const { return m_markerPoints; }

    // A stroke begins: frames sample from now on.
    void start() { m_markerDraw = true; }
    // One displayed frame while a stroke is on: the pointer becomes a sample, moved or not, and the
    // layer shows the whole line as drawLine() draws it on the cleared layer. Only the last path
    // is drawn again: the finished ones never change while the colour stays, so the layer keeps
    // them. Does nothing between strokes.
    void frame(const QPointF& pointer, std::uint32_t colour, Graphics& layer);
    // The stroke ends with no samples; the layer keeps what was drawn.
    void stop();

    // Clears the layer and draws the line through the points: a curve from each sample's
    // predecessor, as control point, to the middle of their segment, and a straight end to the
    // last sample. A single point gives a zero-length line, which shows as a dot.
    static void drawLine(std::span<const QPointF> points, std::uint32_t colour, Graphics& layer);

private:
    // Where the last path begins: the layer's checkpoint there, the sample whose curve comes first
    // in it, the pen and the colour.
    struct PathStart {
        Graphics::Checkpoint layer;
        std::size_t sample = 1;
        QPointF pen;
        std::uint32_t colour = 0;
    };

    // Draws the curves from `from` on, each path's start remembered, and the straight end.
    static void drawFrom(PathStart& start, std::span<const QPointF> points, Graphics& layer);

    bool m_markerDraw = false;
    std::vector<QPointF> m_markerPoints;
    std::optional<PathStart> m_lastPath;
};

} // namespace ink
