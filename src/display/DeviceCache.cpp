#include "display/DeviceCache.h"

#include <QPainter>

namespace ink {

namespace {

// Drawings larger than this on a side are drawn directly rather than kept.
constexpr int maxSide = 4096;

} // namespace

const DevicePlacement* DeviceCache::placementFor(const QTransform& toDevice, const QRectF& local) const
{
    const std::optional<DevicePlacement>& placement = placementOf(toDevice, local);
    if (!placement || placement->size.isEmpty() || placement->size.width() > maxSide
        || placement->size.height() > maxSide)
        return nullptr;
    return &*placement;
}

bool DeviceCache::copies(const QTransform& toDevice, const QRectF& local) const
{
    return placementFor(toDevice, local) != nullptr;
}

// The cache is drawn with the painter's own hints at full opacity; the painter's opacity applies
// when it is copied.
void DeviceCache::paint(QPainter& painter, const QRectF& local, const Draw& draw)
{
    const DevicePlacement* const found = placementFor(painter.deviceTransform(), local);
    if (!found) {
        draw(painter);
        return;
    }
    const DevicePlacement placement = *found;
    Kept& kept = m_kept.current();
    if (!kept.placement || !kept.placement->sameImageAs(placement) || kept.image.isNull()) {
        QImage image(placement.size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            draw(painter);
            return;
        }
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        onImage.setRenderHints(painter.renderHints());
        onImage.setTransform(placement.toImage);
        draw(onImage);
        onImage.end();
        kept = { std::move(image), placement };
    }
    DevicePlacement::blit(painter, kept.image, placement.origin);
}

void DeviceCache::clear()
{
    m_kept.reset();
}

} // namespace ink
