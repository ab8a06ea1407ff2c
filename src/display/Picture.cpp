#include "display/Picture.h"

#include <QPainter>
#include <cmath>

namespace ink {

namespace {

// Transforms built from tweens and zooms carry rounding noise; within these tolerances a transform
// still counts as a plain scale and a translation still falls on a whole pixel.
constexpr double shearTolerance = 1e-9;
constexpr double scaleTolerance = 1e-9;
constexpr double phaseTolerance = 1e-3;

// A cache larger than this many times the raster saves nothing worth its memory.
constexpr double maxCacheRatio = 4.0;

bool onWholePixel(double position)
{
    return std::abs(position - std::round(position)) < phaseTolerance;
}

double snapped(double position)
{
    return onWholePixel(position) ? std::round(position) : position;
}

int deviceExtent(double phase, int pixels, double scale)
{
    return int(std::ceil(phase + pixels * scale - phaseTolerance));
}

bool nearlyEqual(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
}

} // namespace

Picture::Picture(RasterPtr raster, Smoothing smoothing)
    : Node(NodeKind::Picture)
    , m_raster(std::move(raster))
    , m_smoothing(smoothing)
{
}

void Picture::setRaster(RasterPtr raster)
{
    m_raster = std::move(raster);
    m_cache = {};
}

QRectF Picture::contentBounds() const
{
    if (!m_raster || m_raster->isNull())
        return {};
    return QRectF(QPointF(0, 0), QSizeF(m_raster->size()));
}

void Picture::paintContent(QPainter& painter) const
{
    if (!m_raster || m_raster->isNull()) {
        m_cache = {};
        return;
    }
    const bool smooth
        = m_smoothing == Smoothing::On || painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const Smoothing smoothing = smooth ? Smoothing::On : Smoothing::Off;
    const std::optional<Placement> placement = cacheablePlacement(painter.deviceTransform());
    if (!placement) {
        drawDirect(painter, smoothing);
        return;
    }
    if (cacheFits(*placement, smoothing))
        refreshCache();
    else if (!rebuildCache(*placement, smoothing)) {
        drawDirect(painter, smoothing);
        return;
    }
    drawCache(painter, placement->origin);
}

// Null when the transform is not a plain scale and translation, and when a cache would not pay: at
// 1:1 on whole pixels drawing the raster is a plain copy already.
std::optional<Picture::Placement> Picture::cacheablePlacement(const QTransform& toDevice) const
{
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    if (!toDevice.isAffine() || sx <= 0 || sy <= 0 || std::abs(toDevice.m12()) > shearTolerance * sx
        || std::abs(toDevice.m21()) > shearTolerance * sy)
        return std::nullopt;
    const double dx = snapped(toDevice.dx());
    const double dy = snapped(toDevice.dy());
    Placement placement;
    placement.scaleX = sx;
    placement.scaleY = sy;
    placement.origin = QPoint(int(std::floor(dx)), int(std::floor(dy)));
    placement.phase = QPointF(dx - placement.origin.x(), dy - placement.origin.y());
    placement.size = QSize(deviceExtent(placement.phase.x(), m_raster->width(), sx),
        deviceExtent(placement.phase.y(), m_raster->height(), sy));
    const bool oneToOne = nearlyEqual(sx, 1, scaleTolerance) && nearlyEqual(sy, 1, scaleTolerance)
        && placement.phase.isNull();
    const double ratio = double(placement.size.width()) * placement.size.height()
        / (double(m_raster->width()) * m_raster->height());
    if (oneToOne || ratio > maxCacheRatio)
        return std::nullopt;
    return placement;
}

bool Picture::cacheFits(const Placement& placement, Smoothing smoothing) const
{
    const Placement& cached = m_cache.placement;
    return !m_cache.image.isNull() && m_cache.rasterSize == m_raster->size() && m_cache.smoothing == smoothing
        && nearlyEqual(cached.scaleX, placement.scaleX, scaleTolerance)
        && nearlyEqual(cached.scaleY, placement.scaleY, scaleTolerance)
        && std::abs(cached.phase.x() - placement.phase.x()) < phaseTolerance
        && std::abs(cached.phase.y() - placement.phase.y()) < phaseTolerance;
}

// False when the cache could not be allocated.
bool Picture::rebuildCache(const Placement& placement, Smoothing smoothing) const
{
    m_cache = {};
    QImage image(placement.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    m_cache.image = std::move(image);
    m_cache.rasterSize = m_raster->size();
    m_cache.placement = placement;
    m_cache.smoothing = smoothing;
    m_cache.revision = m_raster->revision();
    redrawCache(m_raster->rect());
    return true;
}

void Picture::refreshCache() const
{
    const QRect changed = m_raster->changedSince(m_cache.revision);
    m_cache.revision = m_raster->revision();
    if (!changed.isEmpty())
        redrawCache(changed);
}

// Redraws every cache pixel that the area's pixels reach. Smooth resampling mixes each sample with
// neighbours up to a raster pixel away, and antialiased edges spread over a device pixel, so the area
// grows by both. The whole raster is drawn clipped to that part, so each pixel is sampled exactly as in
// a full redraw.
void Picture::redrawCache(const QRect& rasterArea) const
{
    const QTransform transform = m_cache.placement.toCache();
    const QRect part = transform.mapRect(QRectF(rasterArea.adjusted(-1, -1, 1, 1)))
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1)
                           .intersected(m_cache.image.rect());
    QPainter painter(&m_cache.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(part);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_cache.smoothing == Smoothing::On);
    painter.setTransform(transform);
    painter.drawImage(0, 0, m_raster->image());
}

// The painter's transform is replaced by one that puts cache pixels on device pixels, whatever lies
// between the painter's logical coordinates and its device (a window or a high-density scale). With
// nothing to resample, smoothing is off, which lets the painter take its fast path for copies.
void Picture::drawCache(QPainter& painter, const QPoint& origin) const
{
    const QTransform worldToDevice = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * worldToDevice.inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, m_cache.image);
}

// Smoothing is dropped where the transform resamples nothing (a copy onto whole pixels), so that the
// painter takes its fast path for copies.
void Picture::drawDirect(QPainter& painter, Smoothing smoothing) const
{
    const QTransform toDevice = painter.deviceTransform();
    const bool resamples = toDevice.type() > QTransform::TxTranslate || !onWholePixel(toDevice.dx())
        || !onWholePixel(toDevice.dy());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On && resamples);
    painter.drawImage(0, 0, m_raster->image());
}

} // namespace ink
