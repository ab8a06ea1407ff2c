#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ink {

// What a paint of the tree is for: the screen, or a picture made of the tree (a saved comic's
// preview, an exported page), which lands at a scale the screen does not show. Nodes keep the device
// pixels they cache apart for the two, so that making a picture neither redraws what the screen
// shows nor has the next screen paint redraw it, and a picture made again costs copies.
class PaintTarget {
public:
    enum Kind : std::uint8_t { Screen, Picture };
    static constexpr std::size_t kinds = 2;

    // The target of the paint under way on this thread: the screen outside any.
    static Kind current();

    // The paints made on this thread within its life are for that target.
    class Scope {
    public:
        explicit Scope(Kind kind);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Kind m_outer;
    };

    // A value kept once per target: the one of the paint under way is at hand.
    template <class T> class Each {
    public:
        T& current() { return m_values[PaintTarget::current()]; }
        const T& current() const { return m_values[PaintTarget::current()]; }
        void reset() { m_values = {}; }

    private:
        std::array<T, kinds> m_values {};
    };
};

} // namespace ink
