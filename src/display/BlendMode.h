#pragma once

namespace ink {

// How a vector layer meets the pixels beneath it. Invert shows the inverse of those pixels
// wherever the layer draws, whatever colour the layer was given.
enum class BlendMode { Normal, Invert };

} // namespace ink
