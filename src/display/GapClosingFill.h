#pragma once

#include "display/BitMask.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace ink {

// The area of a fill that does not escape through small gaps between lines, yet reaches right up to
// them and into corners. `radius` sets the gaps it closes: a passage of free pixels narrower than
// 2 * radius + 1 keeps the fill out.
//
// Free pixels are those of the seed's value inside `inside`; every other pixel, and everything
// outside `inside`, is ink.
// 1. The core: the free pixels farther than `radius` from any ink. A disk of that radius around a
//    core pixel holds no ink, so it cannot reach through a gap narrower than the disk.
// 2. The region: the seed's part of the core (joined across edges), grown back by `radius`. It
//    meets every straight or outward-curving line, since a line's neighbour pixel lies `radius`
//    from a core pixel.
// 3. Pockets: what no disk reaches (sharp corners, the narrow ends of wedges, the roots of thin
//    spikes) is a set of small pieces of free pixels. A piece that touches the region and no other
//    part of the core's grown area is a corner of this region and is filled; a piece that also
//    touches another region is the gap between the two and is left.
// A seed within `radius` of ink starts from the nearest core pixel whose disk covers it; a seed in
// a pocket fills that pocket alone.
class GapClosingFill {
public:
    // area: the stored value of the seed's pixel; seed must lie in the image.
    static BitMask area(const QImage& image, quint32 area, QPoint seed, int radius, const QRect& inside);

    // The free pixels: those of the image whose stored value is `value`, inside `inside`.
    static BitMask pixelsOf(const QImage& image, quint32 value, const QRect& inside);
};

} // namespace ink
