#pragma once

#include <QPointF>
#include <optional>
#include <vector>

namespace ink {

// Turns the fingers on a touch screen into zoom gesture steps: with two fingers or more, the first
// two give, at each move, horizontal and vertical factors relative to their previous positions.
// Each factor is the change of the fingers' span along that axis; when either span is too small
// for its change to mean anything, the factor is the change of the distance between the fingers.
class PinchTracker {
public:
    struct Finger {
        int id;
        QPointF position; // any fixed coordinates; the factors do not depend on the scale
    };
    struct Step {
        double scaleX;
        double scaleY;
        QPointF centre; // between the two fingers
    };
    static constexpr double minSpan = 24; // below this, a span's change is mostly noise

    // Takes the fingers now down; a step when the same two fingers moved since the last call.
    std::optional<Step> track(const std::vector<Finger>& fingers);

private:
    static double factor(double span, double previousSpan, double distanceFactor);

    std::optional<Finger> m_first;
    std::optional<Finger> m_second;
};

} // namespace ink
