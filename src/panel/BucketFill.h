#pragma once

#include <QPoint>
#include <cstdint>

namespace ink {

struct Event;
class Raster;

// The bucket: the area of the press's pixel, joined across edges, in exactly that pixel's colour,
// takes the drawing colour.
class BucketFill {
public:
    // The pixel of the press: its position in the coordinates of the node it hit (on bare paper the
    // panel itself), times the panel's pixels per unit, whole parts.
    static QPoint startPixel(const Event& press);
    static void fill(Raster& picture, const Event& press, std::uint32_t colour);
};

} // namespace ink
