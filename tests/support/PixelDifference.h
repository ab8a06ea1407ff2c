#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace ink {

// How far a picture is from a reference of the same size drawn on white.
struct PixelDifference {
    int largest = 0; // in levels of a colour channel
    int pixels = 0; // that differ by more than a level
    int inked = 0; // that are not white in the reference
};

inline PixelDifference pixelDifference(const QImage& image, const QImage& reference)
{
    PixelDifference difference;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb p = image.pixel(x, y), q = reference.pixel(x, y);
            const int channel = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
            difference.largest = std::max(difference.largest, channel);
            difference.pixels += channel > 1 ? 1 : 0;
            difference.inked += (q & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
    }
    return difference;
}

} // namespace ink
