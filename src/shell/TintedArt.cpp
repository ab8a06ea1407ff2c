/*
 * Draws an SVG in one flat colour and tests presses against its shape. The constructor loads the
 * drawing and renders it at one pixel per unit as a hit mask. Painting goes through the device
 * cache with drawScaled as its drawing step, which keeps one tinted image for the last scales
 * used. A new tint drops both caches but not the mask, whose alpha does not depend on the tint.
 */
#include "shell/TintedArt.h"

#include "display/SvgArt.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace ink {

TintedArt::TintedArt(const QString& source, const QSizeF& size)
    : Node(NodeKind::Container)
    , m_size(size)
    , m_renderer(std::make_unique<QSvgRenderer>(source))
{
    if (m_renderer->isValid())
        m_hitMask = render(1, 1);
}

TintedArt::~TintedArt() = default;

void TintedArt::setTint(std::uint32_t rgb)
{
    // The top byte goes first, so that 0xFF112233 and 0x112233 count as the same tint and the
    // caches survive.
    rgb &= 0xFFFFFF;
    if (rgb == m_tint)
        return;
    m_tint = rgb;
    m_cache = {};
    m_deviceCache.clear();
    markContentChanged();
}

QRectF TintedArt::contentBounds() const
{
    return QRectF(QPointF(0, 0), m_size);
}

bool TintedArt::hitsContent(const QPointF& local) const
{
    // floor puts -0.5 in pixel -1, outside the mask, where a bare cast would give pixel 0 and a
    // false hit. A drawing that failed to load leaves the mask null, so no pixel is valid.
    const QPoint pixel(int(std::floor(local.x())), int(std::floor(local.y())));
    return m_hitMask.valid(pixel) && qAlpha(m_hitMask.pixel(pixel)) > 0;
}

// Drawn at the device scale, then filled with the tint wherever it has coverage, in proportion to it.
QImage TintedArt::render(double scaleX, double scaleY) const
{
    // Rounded up so that a fractional edge is not cut off: 10.5 units at scale 1.5 need 15.75
    // pixels and get 16.
    const QSize pixels(int(std::ceil(m_size.width() * scaleX)), int(std::ceil(m_size.height() * scaleY)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_renderer->render(&painter, QRectF(0, 0, m_size.width() * scaleX, m_size.height() * scaleY));
    // SourceIn scales the opaque tint by the alpha already in the image, so a half-covered pixel
    // becomes half-opaque tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor::fromRgb(QRgb(m_tint)));
    return image;
}

void TintedArt::paintContent(QPainter& painter) const
{
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    m_deviceCache.paint(painter, contentBounds(), [this](QPainter& onto) { drawScaled(onto); });
}

QRectF TintedArt::wholePaintArea(const QTransform& toTarget) const
{
    return DeviceCache::copies(toTarget, contentBounds()) ? QRectF() : contentBounds();
}

void TintedArt::drawScaled(QPainter& painter) const
{
    const QTransform& toDevice = painter.worldTransform();
    // The length of the transformed axis gives the scale under rotation too: a quarter turn at
    // scale 2 has m11 = 0 and m12 = 2, which gives 2.
    const double scaleX = SvgArt::cacheScale(std::hypot(toDevice.m11(), toDevice.m12()));
    const double scaleY = SvgArt::cacheScale(std::hypot(toDevice.m21(), toDevice.m22()));
    if (scaleX <= 0 || scaleY <= 0)
        return;
    if (m_cache.image.isNull() || m_cache.scaleX != scaleX || m_cache.scaleY != scaleY)
        m_cache = { render(scaleX, scaleY), scaleX, scaleY };
    // The image already holds the scale, so it is undone here: at scale 2, 100 units are 200
    // pixels, drawn at half size.
    painter.scale(1 / scaleX, 1 / scaleY);
    painter.drawImage(QPointF(0, 0), m_cache.image);
}

} // namespace ink
