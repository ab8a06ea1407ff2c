#include "display/DeviceCache.h"

#include <QPainter>
#include <future>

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
    if ((!kept.placement || !kept.placement->sameImageAs(placement) || kept.image.isNull())
        && !takePrepared(placement, painter.renderHints())) {
        QImage image = drawn(placement, painter.renderHints(), draw);
        if (image.isNull()) {
            draw(painter);
            return;
        }
        kept = { std::move(image), placement };
    }
    DevicePlacement::blit(painter, kept.image, placement.origin);
}

// Touches nothing but its arguments, so that it can run on any thread. Null when the image could not be
// allocated.
QImage DeviceCache::drawn(const DevicePlacement& placement, QPainter::RenderHints hints, const Draw& draw)
{
    QImage image(placement.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHints(hints);
    onImage.setTransform(placement.toImage);
    draw(onImage);
    onImage.end();
    return image;
}

bool DeviceCache::takePrepared(const DevicePlacement& placement, QPainter::RenderHints hints)
{
    if (PaintTarget::current() != PaintTarget::Screen || !m_prepared
        || !m_prepared->placement.sameImageAs(placement) || m_prepared->hints != hints)
        return false;
    QImage image = m_prepared->image.get();
    m_prepared.reset();
    if (image.isNull())
        return false;
    m_kept.current() = { std::move(image), placement };
    return true;
}

void DeviceCache::prepare(
    const QTransform& toDevice, const QRectF& local, QPainter::RenderHints hints, Draw draw)
{
    const DevicePlacement* const found = placementFor(toDevice, local);
    if (!found)
        return;
    const PaintTarget::Scope forScreen(PaintTarget::Screen);
    const Kept& kept = m_kept.current();
    if ((kept.placement && kept.placement->sameImageAs(*found) && !kept.image.isNull())
        || (m_prepared && m_prepared->placement.sameImageAs(*found) && m_prepared->hints == hints))
        return;
    m_prepared.reset();
    m_prepared = Prepared { *found, hints,
        std::async(std::launch::async,
            [placement = *found, hints, draw = std::move(draw)] { return drawn(placement, hints, draw); }) };
}

void DeviceCache::clear()
{
    m_kept.reset();
    m_prepared.reset();
}

} // namespace ink
