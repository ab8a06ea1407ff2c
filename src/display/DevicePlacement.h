#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <optional>

class QImage;
class QPainter;

namespace ink {

// Where a local rectangle lands on the device when it is drawn through a scale, maybe with quarter
// turns, and a translation: an image of device pixels (toImage maps local coordinates into it) whose
// top-left pixel lands on the whole device pixel origin. An image drawn through toImage holds the
// very pixels a direct drawing would give, only moved by whole pixels, so it can be put back 1:1.
struct DevicePlacement {
    QTransform toImage;
    QPoint origin;
    QSize size; // device pixels touched

    // Whether a device position falls on a whole pixel (within rounding noise).
    static bool onWholePixel(double position);
    // Whether the transform only scales, maybe with quarter turns, and moves (within rounding noise).
    static bool turnsByQuarters(const QTransform& toDevice);
    // None when the transform shears or turns by other than quarter turns.
    static std::optional<DevicePlacement> of(const QTransform& toDevice, const QRectF& local);
    // An image made for one placement serves the other: the same scale, turn and phase.
    bool sameImageAs(const DevicePlacement& other) const;
    // Whether the image's pixels are those of the local rectangle itself, untransformed.
    bool isIdentity() const;
    // The device pixels that lie wholly inside the rectangle, less the pixel along each edge, which a
    // resampled or antialiased edge may reach into: what a fill of the rectangle surely covers.
    static QRect innerPixels(const QRectF& rect);
    // Puts the image's pixels on the device at origin, 1:1, whatever the painter's transform.
    static void blit(QPainter& painter, const QImage& image, const QPoint& origin);
};

} // namespace ink
