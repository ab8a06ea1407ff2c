#include "display/DeviceCache.h"

#include <QPainter>

namespace ink {

namespace {

// Drawings larger than this on a side are drawn directly rather than kept.
constexpr int maxSide = 4096;

} // namespace

std::optional<DevicePlacement> DeviceCache::placementFor(const QTransform& toDevice, const QRectF& local)
{
    const std::optional<DevicePlacement> placement = DevicePlacement::of(toDevice, local);
    if (!placement || placement->size.isEmpty() || placement->size.width() > maxSide
        || placement->size.height() > maxSide)
        return std::nullopt;
    return placement;
}

bool DeviceCache::copies(const QTransform& toDevice, const QRectF& local)
{
    return placementFor(toDevice, local).has_value();
}

// The cache is drawn with the painter's own hints at full opacity; the painter's opacity applies
// when it is copied.
void DeviceCache::paint(QPainter& painter, const QRectF& local, const Draw& draw)
{
    const std::optional<DevicePlacement> placement = placementFor(painter.deviceTransform(), local);
    if (!placement) {
        draw(painter);
        return;
    }
    Kept& kept = m_kept.current();
    if (!kept.placement || !kept.placement->sameImageAs(*placement) || kept.image.isNull()) {
        QImage image(placement->size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            draw(painter);
            return;
        }
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        onImage.setRenderHints(painter.renderHints());
        onImage.setTransform(placement->toImage);
        draw(onImage);
        onImage.end();
        kept = { std::move(image), placement };
    }
    DevicePlacement::blit(painter, kept.image, placement->origin);
}

void DeviceCache::clear()
{
    m_kept.reset();
}

} // namespace ink
