#pragma once

#include <cstddef>

namespace ink {

class Graphics;

// A drawing that can draw any of its pieces again exactly as it first drew them, so that a layer
// need not keep the pieces it has rasterized (see Graphics::drawFrom).
class PieceSource {
public:
    virtual ~PieceSource() = default;

    // Draws pieces first to first + count - 1 into the layer, in order, each one fill from
    // beginFill() to endFill(), with the same commands as the first time.
    virtual void redraw(Graphics& into, std::size_t first, std::size_t count) const = 0;
};

} // namespace ink
