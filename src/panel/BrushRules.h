#pragma once

#include "panel/PointData.h"

#include <QList>
#include <QPointF>
#include <functional>
#include <optional>

namespace ink {

// The per-frame rules of the brush and the eraser. Positions are in panel units.
class BrushRules {
public:
    // Uniform reals in [0, 1).
    using Uniform = std::function<double()>;

    // Every sample after a ribbon's first has its x moved right by up to this much.
    static constexpr double maxJitter = 0.1;

    // The whole part, towards zero, of the base width plus an eighth of the change in x + y since
    // the previous frame: speed along (1, 1) widens the ribbon, speed along (1, -1) does not.
    static int widthFor(double brushThickness, const QPointF& previous, const QPointF& pointer);

    // The sample to take this frame, or none. A ribbon's first sample is taken where the pointer
    // is; a later one whenever the pointer has left sampledAt, the unjittered position of the last
    // sample (a move along one axis counts), and then with a fresh jitter in [0, maxJitter) added
    // to x. The random source is drawn only for such a sample.
    static std::optional<PointData> sampleFor(const QList<PointData>& points, const QPointF& sampledAt,
        const QPointF& pointer, double brushWidth, const Uniform& uniform);
};

} // namespace ink
