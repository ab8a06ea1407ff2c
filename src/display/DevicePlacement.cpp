#include "display/DevicePlacement.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Transforms built from tweens and zooms carry rounding noise; within these tolerances a transform
// still counts as a plain scale and a translation still falls on a whole pixel.
constexpr double shearTolerance = 1e-9;
constexpr double scaleTolerance = 1e-9;
constexpr double phaseTolerance = 1e-3;
// Beyond this a coordinate is not a pixel of any device.
constexpr double maxCoordinate = 1 << 24;

double snapped(double position)
{
    return DevicePlacement::onWholePixel(position) ? std::round(position) : position;
}

double largestEntry(const QTransform& t)
{
    return std::max({ std::abs(t.m11()), std::abs(t.m12()), std::abs(t.m21()), std::abs(t.m22()) });
}

bool sameLinearPart(const QTransform& a, const QTransform& b)
{
    const double tolerance = scaleTolerance * std::max(largestEntry(a), largestEntry(b));
    return std::abs(a.m11() - b.m11()) <= tolerance && std::abs(a.m12() - b.m12()) <= tolerance
        && std::abs(a.m21() - b.m21()) <= tolerance && std::abs(a.m22() - b.m22()) <= tolerance;
}

} // namespace

bool DevicePlacement::onWholePixel(double position)
{
    return std::abs(position - std::round(position)) < phaseTolerance;
}

// The linear part scales along the axes, maybe with a quarter turn: in each row and each column one
// entry is nonzero, the other rounding noise.
bool DevicePlacement::turnsByQuarters(const QTransform& t)
{
    const double noise = shearTolerance * largestEntry(t);
    const bool straight = std::abs(t.m12()) <= noise && std::abs(t.m21()) <= noise;
    const bool turned = std::abs(t.m11()) <= noise && std::abs(t.m22()) <= noise;
    return t.isAffine() && noise > 0 && (straight != turned);
}

// The image's top-left pixel is the device pixel holding the rectangle's top-left corner as it lands.
std::optional<DevicePlacement> DevicePlacement::of(const QTransform& toDevice, const QRectF& local)
{
    if (!turnsByQuarters(toDevice) || local.isEmpty())
        return std::nullopt;
    const QTransform placed(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(),
        snapped(toDevice.dx()), snapped(toDevice.dy()));
    const QPointF corner = placed.mapRect(local).topLeft();
    DevicePlacement placement;
    placement.origin = QPoint(int(std::floor(snapped(corner.x()))), int(std::floor(snapped(corner.y()))));
    placement.toImage = placed * QTransform::fromTranslate(-placement.origin.x(), -placement.origin.y());
    const QRectF landed = placement.toImage.mapRect(local);
    placement.size = QSize(
        int(std::ceil(landed.right() - phaseTolerance)), int(std::ceil(landed.bottom() - phaseTolerance)));
    return placement;
}

QRect DevicePlacement::innerPixels(const QRectF& rect)
{
    if (!(rect.width() > 0 && rect.height() > 0) || std::abs(rect.left()) > maxCoordinate
        || std::abs(rect.top()) > maxCoordinate || std::abs(rect.right()) > maxCoordinate
        || std::abs(rect.bottom()) > maxCoordinate)
        return {};
    return QRect(QPoint(int(std::ceil(rect.left())) + 1, int(std::ceil(rect.top())) + 1),
        QPoint(int(std::floor(rect.right())) - 2, int(std::floor(rect.bottom())) - 2));
}

bool DevicePlacement::sameImageAs(const DevicePlacement& other) const
{
    return size == other.size && sameLinearPart(toImage, other.toImage)
        && std::abs(toImage.dx() - other.toImage.dx()) < phaseTolerance
        && std::abs(toImage.dy() - other.toImage.dy()) < phaseTolerance;
}

bool DevicePlacement::isIdentity() const
{
    return sameLinearPart(toImage, QTransform()) && toImage.dx() == 0 && toImage.dy() == 0;
}

// The painter's transform is replaced by one that puts image pixels on device pixels, whatever lies
// between the painter's logical coordinates and its device (a window or a high-density scale). With
// nothing to resample, smoothing is off, which lets the painter take its fast path for copies.
void DevicePlacement::blit(QPainter& painter, const QImage& image, const QPoint& origin)
{
    const QTransform worldToDevice = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * worldToDevice.inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, image);
}

} // namespace ink
