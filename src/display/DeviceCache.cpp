/*
 * Chooses for each paint between drawing directly and copying an image kept for the current paint
 * target. placementFor makes that choice for both paint and copies, so the two agree. An image may
 * also be made beforehand with drawing and handed in through keep, after which paint finds it as
 * though it had drawn it itself.
 */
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
    // Copied, so that the rest does not depend on the memo's entry staying unchanged while draw
    // runs.
    const DevicePlacement placement = *found;
    Kept& kept = m_kept.current();
    if (!kept.placement || !kept.placement->sameImageAs(placement) || kept.image.isNull()) {
        QImage image = drawing(placement, painter.renderHints(), draw);
        if (image.isNull()) {
            draw(painter);
            return;
        }
        kept = { std::move(image), placement };
    }
    // The origin is this paint's, not the kept one's: sameImageAs ignores it, so a move by whole
    // pixels reuses the image.
    DevicePlacement::blit(painter, kept.image, placement.origin);
}

QImage DeviceCache::drawing(const DevicePlacement& placement, QPainter::RenderHints hints, const Draw& draw)
{
    QImage image(placement.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage has uninitialised pixels, which would show wherever draw paints nothing.
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHints(hints);
    onImage.setTransform(placement.toImage);
    draw(onImage);
    onImage.end();
    return image;
}

bool DeviceCache::holds(const DevicePlacement& placement) const
{
    const Kept& kept = m_kept.current();
    return kept.placement && kept.placement->sameImageAs(placement) && !kept.image.isNull();
}

void DeviceCache::keep(const DevicePlacement& placement, QImage image)
{
    m_kept.current() = { std::move(image), placement };
}

void DeviceCache::clear()
{
    // The placement memo stays, as it follows from transform and rectangle, not from the content
    // drawn.
    m_kept.reset();
}

} // namespace ink
