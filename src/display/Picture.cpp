#include "display/Picture.h"

#include "display/OffThread.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// A cache larger than this many times the raster saves nothing worth its memory.
constexpr double maxCacheRatio = 4.0;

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
    m_caches.reset();
    m_pending.reset();
    m_turnCache.clear();
    m_turnCache.forgetPrepared();
    markContentChanged();
}

void Picture::setSmoothing(Smoothing smoothing)
{
    if (smoothing != m_smoothing)
        markContentChanged();
    m_smoothing = smoothing;
}

QRectF Picture::contentBounds() const
{
    if (!m_raster || m_raster->isNull())
        return {};
    return QRectF(QPointF(0, 0), QSizeF(m_raster->size()));
}

// A raster of another size counts as a new one.
std::optional<QRectF> Picture::takeContentChange()
{
    const bool replaced = !Node::takeContentChange();
    const QSize size = m_raster ? m_raster->size() : QSize();
    const quint64 revision = m_raster ? m_raster->revision() : 0;
    const QRect changed
        = m_raster && revision != m_takenRevision ? m_raster->changedSince(m_takenRevision) : QRect();
    const bool resized = size != m_takenSize;
    m_takenSize = size;
    m_takenRevision = revision;
    if (replaced || resized)
        return std::nullopt;
    return changed.isEmpty() ? QRectF() : QRectF(changed.adjusted(-1, -1, 1, 1));
}

void Picture::paintContent(QPainter& painter) const
{
    if (!m_raster || m_raster->isNull()) {
        m_caches.reset();
        m_turnCache.clear();
        m_turnCache.forgetPrepared();
        return;
    }
    const Smoothing smoothing = smoothingFor(painter.renderHints());
    const std::optional<DevicePlacement> placement = cacheablePlacement(painter.deviceTransform());
    if (!placement && TurnCache::serves(painter.deviceTransform(), contentBounds())) {
        drawTurned(painter, smoothing);
        return;
    }
    m_turnCache.clear(); // a turn is over: its image goes
    if (!placement) {
        drawDirect(painter, smoothing);
        return;
    }
    takePrepared(*placement, smoothing);
    if (cacheFits(*placement, smoothing))
        refreshCache();
    else if (!rebuildCache(*placement, smoothing)) {
        drawDirect(painter, smoothing);
        return;
    }
    DevicePlacement::blit(painter, cache().image, placement->origin);
}

Smoothing Picture::smoothingFor(QPainter::RenderHints hints) const
{
    const bool smooth = m_smoothing == Smoothing::On || hints.testFlag(QPainter::SmoothPixmapTransform);
    return smooth ? Smoothing::On : Smoothing::Off;
}

// The worker holds the raster's pixels only while it resamples them: the raster's next change copies
// them once if it comes meanwhile.
void Picture::prepareContent(const QPainter& model) const
{
    if (!m_raster || m_raster->isNull())
        return;
    const Smoothing smoothing = smoothingFor(model.renderHints());
    const std::optional<DevicePlacement> placement = cacheablePlacement(model.deviceTransform());
    if (!placement || (cacheFits(*placement, smoothing) && cache().revision == m_raster->revision()))
        return;
    Pending& pending = m_pending.current();
    if (pending.result.valid() && madeFor(pending.made, *placement, smoothing)
        && pending.made.revision == m_raster->revision())
        return;
    const Cache made { {}, m_raster->size(), *placement, smoothing, clipPath(), m_raster->revision() };
    pending = { made, runOffThread([made, source = m_raster->image()] {
                   Cache kept = made;
                   kept.image = QImage(kept.placement.size, QImage::Format_ARGB32_Premultiplied);
                   if (!kept.image.isNull())
                       redraw(kept, source, source.rect());
                   return kept;
               }) };
}

// Waits for the cache a worker makes; it stands in when it suits the paint and the raster has not changed
// since. A cache redrawn in part can differ by a level from one drawn whole, where smooth resampling
// starts a span, so one made before a change is dropped rather than brought up to date.
void Picture::takePrepared(const DevicePlacement& placement, Smoothing smoothing) const
{
    Pending& pending = m_pending.current();
    if (!pending.result.valid())
        return;
    Cache made = pending.result.get();
    if (!made.image.isNull() && fits(made, placement, smoothing) && made.revision == m_raster->revision())
        cache() = std::move(made);
}

// Null when the transform is not a scale with quarter turns, and when a cache would not pay: at 1:1 on
// whole pixels drawing the raster is a plain copy already.
std::optional<DevicePlacement> Picture::cacheablePlacement(const QTransform& toDevice) const
{
    const std::optional<DevicePlacement>& placement = m_placements.of(toDevice, QRectF(m_raster->rect()));
    if (!placement)
        return std::nullopt;
    const double ratio = double(placement->size.width()) * placement->size.height()
        / (double(m_raster->width()) * m_raster->height());
    if (placement->isIdentity() || ratio > maxCacheRatio)
        return std::nullopt;
    return placement;
}

bool Picture::cacheFits(const DevicePlacement& placement, Smoothing smoothing) const
{
    return fits(cache(), placement, smoothing);
}

bool Picture::fits(const Cache& kept, const DevicePlacement& placement, Smoothing smoothing) const
{
    return !kept.image.isNull() && madeFor(kept, placement, smoothing);
}

bool Picture::madeFor(const Cache& kept, const DevicePlacement& placement, Smoothing smoothing) const
{
    return kept.rasterSize == m_raster->size() && kept.smoothing == smoothing && kept.clip == clipPath()
        && kept.placement.sameImageAs(placement);
}

// False when the cache could not be allocated.
bool Picture::rebuildCache(const DevicePlacement& placement, Smoothing smoothing) const
{
    Cache& kept = cache();
    kept = {};
    QImage image(placement.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    kept = { std::move(image), m_raster->size(), placement, smoothing, clipPath(), m_raster->revision() };
    redraw(kept, m_raster->image(), m_raster->rect());
    return true;
}

void Picture::refreshCache() const
{
    Cache& kept = cache();
    const QRect changed = m_raster->changedSince(kept.revision);
    kept.revision = m_raster->revision();
    if (!changed.isEmpty())
        redraw(kept, m_raster->image(), changed);
}

// Redraws every cache pixel that the area's pixels reach. Smooth resampling mixes each sample with
// neighbours up to a raster pixel away, and antialiased edges spread over a device pixel, so the area
// grows by both. The whole raster is drawn clipped to that part, so each pixel is sampled exactly as in
// a full redraw. On any thread, for a cache and pixels of its own.
void Picture::redraw(Cache& kept, const QImage& source, const QRect& rasterArea)
{
    const QTransform& transform = kept.placement.toImage;
    const QRect part = transform.mapRect(QRectF(rasterArea.adjusted(-1, -1, 1, 1)))
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1)
                           .intersected(kept.image.rect());
    QPainter painter(&kept.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(part);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, kept.smoothing == Smoothing::On);
    painter.setTransform(transform);
    if (!kept.clip.isEmpty())
        painter.setClipPath(kept.clip, Qt::IntersectClip);
    painter.drawImage(0, 0, source);
}

// Smoothing is dropped where the transform resamples nothing (a copy onto whole pixels), so that the
// painter takes its fast path for copies.
void Picture::drawDirect(QPainter& painter, Smoothing smoothing) const
{
    drawRaster(painter, m_raster->image(), clipPath(), smoothing);
}

void Picture::drawRaster(
    QPainter& painter, const QImage& image, const QPainterPath& clip, Smoothing smoothing)
{
    if (!clip.isEmpty())
        painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
        smoothing == Smoothing::On && resamplesDirectly(painter.deviceTransform()));
    painter.drawImage(0, 0, image);
}

void Picture::drawTurned(QPainter& painter, Smoothing smoothing) const
{
    const Turned turned { m_raster->revision(), smoothing, clipPath() };
    if (!(turned == m_turned)) {
        m_turnCache.clear();
        m_turned = turned;
    }
    if (!(turned == m_preparedFor))
        m_turnCache.forgetPrepared();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
    m_turnCache.paint(
        painter, contentBounds(), [this, smoothing](QPainter& onto) { drawDirect(onto, smoothing); });
}

// The worker draws its own share of the raster's pixels: a later change to the raster copies them first.
void Picture::prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    if (!m_raster || m_raster->isNull() || cacheablePlacement(toTarget)
        || !TurnCache::serves(toTarget, contentBounds()))
        return;
    const Smoothing smoothing = smoothingFor(hints);
    const Turned turned { m_raster->revision(), smoothing, clipPath() };
    if (!(turned == m_preparedFor)) {
        m_turnCache.forgetPrepared();
        m_preparedFor = turned;
    }
    hints.setFlag(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
    m_turnCache.prepare(toTarget, contentBounds(), hints,
        [image = m_raster->image(), clip = clipPath(), smoothing](
            QPainter& onto) { drawRaster(onto, image, clip, smoothing); });
}

bool Picture::resamplesDirectly(const QTransform& toDevice)
{
    return toDevice.type() > QTransform::TxTranslate || !DevicePlacement::onWholePixel(toDevice.dx())
        || !DevicePlacement::onWholePixel(toDevice.dy());
}

// An opaque raster shown upright or by quarter turns covers where it lands but for its edges, which
// resampling and antialiasing leave partly covered. Its clip is the caller's to mind.
QRect Picture::opaqueArea(const QTransform& toTarget) const
{
    if (!m_raster || m_raster->isNull() || m_raster->image().hasAlphaChannel()
        || !DevicePlacement::turnsByQuarters(toTarget))
        return {};
    return DevicePlacement::innerPixels(toTarget.mapRect(contentBounds()));
}

QRectF Picture::wholePaintArea(const QTransform& toTarget) const
{
    if (!m_raster || m_raster->isNull() || cacheablePlacement(toTarget) || !resamplesDirectly(toTarget))
        return {};
    return contentBounds();
}

} // namespace ink
