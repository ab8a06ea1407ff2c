#include "display/SvgArt.h"

#include "display/RecentImages.h"
#include "display/ScaleStep.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ink {

namespace {

// Rasters larger than this on a side are not cached: the drawing is then rendered directly, or, in a
// tint, cached at the largest scale that fits and stretched.
constexpr double maxCacheSide = 4096;

// A compiled-in drawing never changes; a file on disk is read afresh.
bool isCompiledIn(const QString& source)
{
    return source.startsWith(QLatin1Char(':'));
}

// So each compiled-in drawing is parsed once per thread and its renderer shared by every node that
// shows it: the editor builds hundreds of them.
std::shared_ptr<QSvgRenderer> rendererFor(const QString& source)
{
    if (!isCompiledIn(source))
        return std::make_shared<QSvgRenderer>(source);
    thread_local std::unordered_map<QString, std::shared_ptr<QSvgRenderer>> parsed;
    std::shared_ptr<QSvgRenderer>& renderer = parsed[source];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(source);
    return renderer;
}

// And one rendered at a size, tint and scale is the same picture wherever it shows: the pictures
// rendered last are shared, so that nodes showing a drawing alike, or a node made again, render it
// once. Within a few megabytes.
struct Rendered {
    QString source;
    double width;
    double height;
    bool tinted;
    std::uint32_t tint;
    double scaleX;
    double scaleY;

    friend bool operator==(const Rendered&, const Rendered&) = default;
};
constexpr qsizetype keptRenderedBytes = qsizetype(16) << 20;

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
    m_caches.reset();
    m_prepared = {};
    m_deviceCache.clear();
    m_turnCache.clear();
    m_turnCache.forgetPrepared();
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
    return scaleStepAtLeast(deviceScale);
}

// In a tint, the drawing is then filled with the tint wherever it has coverage, in proportion to it.
QImage SvgArt::render(QSvgRenderer& renderer, const Drawing& drawing, double scaleX, double scaleY)
{
    const QSize pixels(
        int(std::ceil(drawing.size.width() * scaleX)), int(std::ceil(drawing.size.height() * scaleY)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&painter, QRectF(0, 0, drawing.size.width() * scaleX, drawing.size.height() * scaleY));
    if (drawing.tinted) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor::fromRgb(QRgb(drawing.tint)));
    }
    return image;
}

QImage SvgArt::render(double scaleX, double scaleY) const
{
    const Drawing drawing = this->drawing();
    if (!isCompiledIn(m_source))
        return render(*m_renderer, drawing, scaleX, scaleY);
    thread_local RecentImages<Rendered> rendered(keptRenderedBytes);
    return rendered.get({ m_source, m_size.width(), m_size.height(), m_tinted, m_tint, scaleX, scaleY },
        [&] { return render(*m_renderer, drawing, scaleX, scaleY); });
}

void SvgArt::ensureCache(double scaleX, double scaleY) const
{
    Cache& cache = m_caches.current();
    if (cache.scaleX == scaleX && cache.scaleY == scaleY && !cache.image.isNull())
        return;
    if (m_prepared.valid() && m_preparedScale == std::pair(scaleX, scaleY)) {
        cache = { m_prepared.get(), scaleX, scaleY };
        return;
    }
    cache = { render(scaleX, scaleY), scaleX, scaleY };
}

// Where the paint would not copy the image at the scale step as it is (turned by a quarter), it keeps
// device pixels, which get ready too.
void SvgArt::prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    if (!m_preparedWhileHidden || !m_renderer->isValid() || m_size.isEmpty())
        return;
    if (!TurnCache::serves(toTarget, contentBounds()) && !copiedScale(toTarget))
        m_deviceCache.prepare(toTarget, contentBounds(), hints, drawnOffThread());
    prepareScaleCache(toTarget);
}

void SvgArt::prepareScaleCache(const QTransform& toTarget) const
{
    const std::pair scale(cacheScale(std::hypot(toTarget.m11(), toTarget.m12())),
        cacheScale(std::hypot(toTarget.m21(), toTarget.m22())));
    if (scale.first <= 0 || scale.second <= 0 || m_size.width() * scale.first > maxCacheSide
        || m_size.height() * scale.second > maxCacheSide)
        return;
    const Cache& cache = m_caches.current();
    if ((cache.scaleX == scale.first && cache.scaleY == scale.second && !cache.image.isNull())
        || (m_prepared.valid() && m_preparedScale == scale))
        return;
    // The worker reads the file with a renderer of its own: a renderer is not shared across threads.
    m_preparedScale = scale;
    m_prepared = std::async(std::launch::async, [drawing = drawing(), scale] {
        QSvgRenderer renderer(drawing.source);
        return render(renderer, drawing, scale.first, scale.second);
    });
}

void SvgArt::paintContent(QPainter& painter) const
{
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    // The turn cache takes the image at its scale step as it is, turned by quarters: one resampling
    // between the vectors and the screen, as on an upright drawing.
    const QTransform& toDevice = painter.deviceTransform();
    if (TurnCache::serves(toDevice, contentBounds())) {
        m_turnCache.paint(painter, contentBounds(), [this](QPainter& onto) { drawScaled(onto); });
        return;
    }
    m_turnCache.clear();
    // Sheared or too large to keep, the drawing is rendered as vectors. A tint is made of the drawing's
    // pixels, so a tinted drawing is drawn from its image however it is placed.
    if (!m_tinted && !m_deviceCache.copies(toDevice, contentBounds())) {
        m_renderer->render(&painter, contentBounds());
        return;
    }
    if (copiesScaleCache(painter, toDevice))
        return;
    m_deviceCache.paint(painter, contentBounds(), [this](QPainter& onto) { drawScaled(onto); });
}

// Upright at a scale step with its origin on a whole pixel, the drawing's image at that step holds the
// very pixels its device cache would: it is copied as it is, without the copy a device cache makes.
bool SvgArt::copiesScaleCache(QPainter& painter, const QTransform& toDevice) const
{
    const std::optional<std::pair<double, double>> scale = copiedScale(toDevice);
    if (!scale)
        return false;
    ensureCache(scale->first, scale->second);
    m_deviceCache.clear();
    DevicePlacement::blit(
        painter, m_caches.current().image, m_deviceCache.placementOf(toDevice, contentBounds())->origin);
    return true;
}

// The scale step at which the image is copied as it is, if it is.
std::optional<std::pair<double, double>> SvgArt::copiedScale(const QTransform& toDevice) const
{
    const std::optional<DevicePlacement>& placement = m_deviceCache.placementOf(toDevice, contentBounds());
    if (!placement)
        return std::nullopt;
    const QTransform& toImage = placement->toImage;
    const double scaleX = toImage.m11();
    const double scaleY = toImage.m22();
    if (toImage.m12() != 0 || toImage.m21() != 0 || toImage.dx() != 0 || toImage.dy() != 0 || scaleX <= 0
        || scaleY <= 0 || cacheScale(scaleX) != scaleX || cacheScale(scaleY) != scaleY
        || m_size.width() * scaleX > maxCacheSide || m_size.height() * scaleY > maxCacheSide)
        return std::nullopt;
    return std::pair(scaleX, scaleY);
}

QRectF SvgArt::wholePaintArea(const QTransform& toTarget) const
{
    return m_deviceCache.copies(toTarget, contentBounds()) ? QRectF() : contentBounds();
}

void SvgArt::drawScaled(QPainter& painter) const
{
    drawScaled(
        painter, drawing(),
        [this](double scaleX, double scaleY) {
            ensureCache(scaleX, scaleY);
            return m_caches.current().image;
        },
        [this](QPainter& onto) { m_renderer->render(&onto, contentBounds()); });
}

// The drawing's image at the scale step of the world transform, shrunk onto it; or, too large to keep, the
// vectors (or in a tint the largest image that fits, stretched).
void SvgArt::drawScaled(QPainter& painter, const Drawing& drawing, const ImageAt& imageAt,
    const std::function<void(QPainter&)>& vectors)
{
    const QTransform& toDevice = painter.worldTransform();
    double scaleX = cacheScale(std::hypot(toDevice.m11(), toDevice.m12()));
    double scaleY = cacheScale(std::hypot(toDevice.m21(), toDevice.m22()));
    if (scaleX <= 0 || scaleY <= 0)
        return;
    if (drawing.size.width() * scaleX > maxCacheSide || drawing.size.height() * scaleY > maxCacheSide) {
        if (!drawing.tinted) {
            vectors(painter);
            return;
        }
        scaleX = std::min(scaleX, maxCacheSide / drawing.size.width());
        scaleY = std::min(scaleY, maxCacheSide / drawing.size.height());
    }
    const QImage image = imageAt(scaleX, scaleY);
    painter.scale(1 / scaleX, 1 / scaleY);
    painter.drawImage(QPointF(0, 0), image);
}

void SvgArt::prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    Node::prepareTurn(toTarget, hints);
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    m_turnCache.prepare(toTarget, contentBounds(), hints, drawnOffThread());
}

// drawScaled as a worker runs it, with a renderer of its own: a renderer is not shared across threads.
std::function<void(QPainter&)> SvgArt::drawnOffThread() const
{
    return [drawing = drawing()](QPainter& onto) {
        QSvgRenderer renderer(drawing.source);
        drawScaled(
            onto, drawing,
            [&](double scaleX, double scaleY) { return render(renderer, drawing, scaleX, scaleY); },
            [&](QPainter& vectors) { renderer.render(&vectors, QRectF(QPointF(0, 0), drawing.size)); });
    };
}

SvgArt::Drawing SvgArt::drawing() const
{
    return { m_source, m_size, m_tinted, m_tint };
}

} // namespace ink
