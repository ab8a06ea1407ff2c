#pragma once

namespace ink {

// Open curves run from the first handle to the last; closed ones join the last handle to the first.
enum class Loop { Open, Closed };

// The settings a curve renderer keeps for its whole class. A default-constructed object holds the
// defaults, so assigning one restores them.
class CurveSettings {
public:
    static constexpr double defaultPrecision = 0.1;
    static constexpr double minPrecision = 0.01;
    static constexpr double maxPrecision = 1;

    Loop loop() const { return m_loop; }
    void setLoop(Loop loop) { m_loop = loop; }

    // The step of the curve parameter t between samples; stored clamped to [0.01, 1] (a value that
    // is not a number stores 1).
    double precision() const { return m_precision; }
    void setPrecision(double precision);

    // Calls sink(t) for t = 0 and then for t advanced by repeated addition of the precision while
    // t < 1. Accumulated rounding decides the count: ten additions of 0.1 stay below 1, so 0.1
    // gives 11 samples, the last practically at 1.
    template <typename Sink> void sample(Sink&& sink) const
    {
        for (double t = 0; t < 1; t += m_precision)
            sink(t);
    }
    int samplesPerPiece() const;

private:
    Loop m_loop = Loop::Open;
    double m_precision = defaultPrecision;
};

} // namespace ink
