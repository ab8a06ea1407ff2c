#include "display/SvgArt.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace ink {

namespace {

constexpr double stepsPerOctave = 8;
// Rasters larger than this on a side are not cached; the drawing is then rendered directly.
constexpr double maxCacheSide = 4096;

} // namespace

SvgArt::SvgArt(const QString& source, const QSizeF& size)
    : Node(NodeKind::Container)
    , m_source(source)
    , m_size(size)
    , m_renderer(std::make_unique<QSvgRenderer>(source))
{
}

SvgArt::~SvgArt() = default;

bool SvgArt::isValid() const
{
    return m_renderer->isValid();
}

QRectF SvgArt::contentBounds() const
{
    return QRectF(QPointF(0, 0), m_size);
}

double SvgArt::cacheScale(double deviceScale)
{
    if (deviceScale <= 0)
        return 0;
    // A tiny slack keeps scales that are exact steps (1, 2) from rounding up a whole step.
    const double steps = std::ceil(std::log2(deviceScale) * stepsPerOctave - 1e-9);
    return std::exp2(steps / stepsPerOctave);
}

void SvgArt::ensureCache(double scaleX, double scaleY) const
{
    if (m_cache.scaleX == scaleX && m_cache.scaleY == scaleY && !m_cache.image.isNull())
        return;
    const QSize pixels(int(std::ceil(m_size.width() * scaleX)), int(std::ceil(m_size.height() * scaleY)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_renderer->render(&painter, QRectF(0, 0, m_size.width() * scaleX, m_size.height() * scaleY));
    painter.end();
    m_cache = { std::move(image), scaleX, scaleY };
}

void SvgArt::paintContent(QPainter& painter) const
{
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    // Turned by other than quarter turns (in a tween), the drawing is rendered as vectors: cheaper
    // than resampling its image, which would be mostly transparent pixels.
    if (!DeviceCache::copies(painter.deviceTransform(), contentBounds())) {
        m_renderer->render(&painter, contentBounds());
        return;
    }
    m_deviceCache.paint(painter, contentBounds(), [this](QPainter& onto) { drawScaled(onto); });
}

QRectF SvgArt::wholePaintArea(const QTransform& toTarget) const
{
    return DeviceCache::copies(toTarget, contentBounds()) ? QRectF() : contentBounds();
}

void SvgArt::drawScaled(QPainter& painter) const
{
    const QTransform& toDevice = painter.worldTransform();
    const double scaleX = cacheScale(std::hypot(toDevice.m11(), toDevice.m12()));
    const double scaleY = cacheScale(std::hypot(toDevice.m21(), toDevice.m22()));
    if (scaleX <= 0 || scaleY <= 0)
        return;
    if (m_size.width() * scaleX > maxCacheSide || m_size.height() * scaleY > maxCacheSide) {
        m_renderer->render(&painter, contentBounds());
        return;
    }
    ensureCache(scaleX, scaleY);
    painter.scale(1 / scaleX, 1 / scaleY);
    painter.drawImage(QPointF(0, 0), m_cache.image);
}

} // namespace ink
