#include "display/SvgArt.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ink {

namespace {

constexpr double stepsPerOctave = 8;
// Rasters larger than this on a side are not cached: the drawing is then rendered directly, or, in a
// tint, cached at the largest scale that fits and stretched.
constexpr double maxCacheSide = 4096;

// A compiled-in drawing never changes, so each is parsed once per thread and its renderer shared by
// every node that shows it: the editor builds hundreds of them. A file on disk is read afresh.
std::shared_ptr<QSvgRenderer> rendererFor(const QString& source)
{
    if (!source.startsWith(QLatin1Char(':')))
        return std::make_shared<QSvgRenderer>(source);
    thread_local std::unordered_map<QString, std::shared_ptr<QSvgRenderer>> parsed;
    std::shared_ptr<QSvgRenderer>& renderer = parsed[source];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(source);
    return renderer;
}

} // namespace

SvgArt::SvgArt(const QString& source, const QSizeF& size, ArtInput input)
    : Node(NodeKind::Container)
    , m_source(source)
    , m_size(size)
    , m_input(input)
    , m_renderer(rendererFor(source))
{
}

SvgArt::~SvgArt() = default;

bool SvgArt::isValid() const
{
    return m_renderer->isValid();
}

void SvgArt::setTint(std::uint32_t rgb)
{
    rgb &= 0xFFFFFF;
    if (m_tinted && rgb == m_tint)
        return;
    m_tinted = true;
    m_tint = rgb;
    m_cache = {};
    m_deviceCache.clear();
    markContentChanged();
}

QRectF SvgArt::contentBounds() const
{
    return QRectF(QPointF(0, 0), m_size);
}

bool SvgArt::hitsContent(const QPointF& local) const
{
    if (m_input == ArtInput::Parent)
        return Node::hitsContent(local);
    // Made at the first press that reaches the drawing: most drawings are never pressed.
    if (m_hitMask.isNull() && m_renderer->isValid())
        m_hitMask = render(1, 1);
    const QPoint pixel(int(std::floor(local.x())), int(std::floor(local.y())));
    return m_hitMask.valid(pixel) && qAlpha(m_hitMask.pixel(pixel)) > 0;
}

double SvgArt::cacheScale(double deviceScale)
{
    if (deviceScale <= 0)
        return 0;
    // A tiny slack keeps scales that are exact steps (1, 2) from rounding up a whole step.
    const double steps = std::ceil(std::log2(deviceScale) * stepsPerOctave - 1e-9);
    return std::exp2(steps / stepsPerOctave);
}

// In a tint, the drawing is then filled with the tint wherever it has coverage, in proportion to it.
QImage SvgArt::render(double scaleX, double scaleY) const
{
    const QSize pixels(int(std::ceil(m_size.width() * scaleX)), int(std::ceil(m_size.height() * scaleY)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_renderer->render(&painter, QRectF(0, 0, m_size.width() * scaleX, m_size.height() * scaleY));
    if (m_tinted) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor::fromRgb(QRgb(m_tint)));
    }
    return image;
}

void SvgArt::ensureCache(double scaleX, double scaleY) const
{
    if (m_cache.scaleX == scaleX && m_cache.scaleY == scaleY && !m_cache.image.isNull())
        return;
    m_cache = { render(scaleX, scaleY), scaleX, scaleY };
}

void SvgArt::paintContent(QPainter& painter) const
{
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    // Turned by other than quarter turns (in a tween), the drawing is rendered as vectors: cheaper
    // than resampling its image, which would be mostly transparent pixels. A tint is made of the
    // drawing's pixels, so a tinted drawing is drawn from its image however it is turned.
    if (!m_tinted && !DeviceCache::copies(painter.deviceTransform(), contentBounds())) {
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
    double scaleX = cacheScale(std::hypot(toDevice.m11(), toDevice.m12()));
    double scaleY = cacheScale(std::hypot(toDevice.m21(), toDevice.m22()));
    if (scaleX <= 0 || scaleY <= 0)
        return;
    if (m_size.width() * scaleX > maxCacheSide || m_size.height() * scaleY > maxCacheSide) {
        if (!m_tinted) {
            m_renderer->render(&painter, contentBounds());
            return;
        }
        scaleX = std::min(scaleX, maxCacheSide / m_size.width());
        scaleY = std::min(scaleY, maxCacheSide / m_size.height());
    }
    ensureCache(scaleX, scaleY);
    painter.scale(1 / scaleX, 1 / scaleY);
    painter.drawImage(QPointF(0, 0), m_cache.image);
}

} // namespace ink
