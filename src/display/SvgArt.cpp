#include "display/SvgArt.h"

#include "display/OffThread.h"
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

RecentImages<Rendered>& renderedImages()
{
    thread_local RecentImages<Rendered> rendered(keptRenderedBytes);
    return rendered;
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
    m_caches.reset();
    m_pending.reset();
    m_deviceCache.clear();
    m_turnCache.clear();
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
    if (!isCompiledIn(m_source))
        return render(*m_renderer, drawing(), scaleX, scaleY);
    return renderedImages().get(
        { m_source, m_size.width(), m_size.height(), m_tinted, m_tint, scaleX, scaleY },
        [&] { return render(*m_renderer, drawing(), scaleX, scaleY); });
}

// A picture a worker made is shared like one rendered here.
QImage SvgArt::shared(const QImage& image, const Scale& scale) const
{
    if (!isCompiledIn(m_source) || image.isNull())
        return image;
    return renderedImages().get(
        { m_source, m_size.width(), m_size.height(), m_tinted, m_tint, scale.first, scale.second },
        [&] { return image; });
}

void SvgArt::ensureCache(double scaleX, double scaleY) const
{
    takePrepared({ scaleX, scaleY }, nullptr, {});
    Cache& cache = m_caches.current();
    if (cache.scaleX == scaleX && cache.scaleY == scaleY && !cache.image.isNull())
        return;
    cache = { render(scaleX, scaleY), scaleX, scaleY };
}

SvgArt::Scale SvgArt::stepScale(const QTransform& toDevice)
{
    return { cacheScale(std::hypot(toDevice.m11(), toDevice.m12())),
        cacheScale(std::hypot(toDevice.m21(), toDevice.m22())) };
}

bool SvgArt::fitsCache(const Scale& scale) const
{
    return fits(m_size, scale);
}

bool SvgArt::fits(const QSizeF& size, const Scale& scale)
{
    return scale.first > 0 && scale.second > 0 && size.width() * scale.first <= maxCacheSide
        && size.height() * scale.second <= maxCacheSide;
}

// Where its paint would keep device pixels (a bar turned with the wide panel), those get ready too.
void SvgArt::prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    if (!m_preparedWhileHidden || !m_renderer->isValid() || m_size.isEmpty() || prepareFor(toTarget, hints))
        return;
    const Scale scale = stepScale(toTarget);
    if (fitsCache(scale))
        prepare(scale, std::nullopt, {});
}

void SvgArt::prepareContent(const QPainter& model) const
{
    prepareFor(model.deviceTransform(), model.renderHints());
}

// As paintContent goes: what it draws as vectors or turns is left alone, and false returned.
bool SvgArt::prepareFor(const QTransform& toDevice, QPainter::RenderHints hints) const
{
    if (!m_renderer->isValid() || m_size.isEmpty() || TurnCache::serves(toDevice, contentBounds())
        || !m_deviceCache.copies(toDevice, contentBounds()))
        return false;
    if (const std::optional<DevicePlacement> placement
        = m_deviceCache.placementOf(toDevice, contentBounds())) {
        if (const std::optional<Scale> step = exactStep(*placement)) {
            prepare(*step, std::nullopt, {});
            return true;
        }
    }
    const DevicePlacement kept = *m_deviceCache.placementFor(toDevice, contentBounds());
    const Scale scale = stepScale(kept.toImage);
    if (fitsCache(scale) && !m_deviceCache.holds(kept))
        prepare(scale, kept, hints);
    return true;
}

// The worker reads the file with a renderer of its own (a renderer is not shared across threads) unless
// the image at the step is at hand already.
void SvgArt::prepare(
    const Scale& scale, const std::optional<DevicePlacement>& placement, QPainter::RenderHints hints) const
{
    const Cache& cache = m_caches.current();
    const bool scaled = cache.scaleX == scale.first && cache.scaleY == scale.second && !cache.image.isNull();
    if (scaled && !placement)
        return;
    Pending& pending = m_pending.current();
    if (pending.result.valid() && pending.scale == scale
        && pending.placement.has_value() == placement.has_value()
        && (!placement || (pending.placement->sameImageAs(*placement) && pending.hints == hints)))
        return;
    pending = { scale, placement, hints,
        runOffThread([drawing = drawing(), scale, placement, hints, image = scaled ? cache.image : QImage()] {
            Prepared made { image, {} };
            if (made.scaled.isNull()) {
                QSvgRenderer renderer(drawing.source);
                made.scaled = render(renderer, drawing, scale.first, scale.second);
            }
            if (placement && !made.scaled.isNull()) {
                made.device = DeviceCache::drawing(
                    *placement, hints, [&](QPainter& onto) { drawStep(onto, made.scaled, scale); });
            }
            return made;
        }) };
}

// Waits for what a worker makes for a paint at the scale; the device pixels stand in the device cache
// when they were made for the paint's placement and hints.
void SvgArt::takePrepared(
    const Scale& scale, const DevicePlacement* placement, QPainter::RenderHints hints) const
{
    Pending& pending = m_pending.current();
    if (!pending.result.valid() || pending.scale != scale)
        return;
    Prepared made = pending.result.get();
    m_caches.current() = { shared(made.scaled, scale), scale.first, scale.second };
    if (placement && pending.placement && pending.placement->sameImageAs(*placement) && pending.hints == hints
        && !made.device.isNull())
        m_deviceCache.keep(*pending.placement, std::move(made.device));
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
    if (copiesScaleCache(painter))
        return;
    if (const DevicePlacement* kept = m_deviceCache.placementFor(toDevice, contentBounds())) {
        const DevicePlacement placement = *kept;
        takePrepared(stepScale(placement.toImage), &placement, painter.renderHints());
    }
    m_deviceCache.paint(painter, contentBounds(), [this](QPainter& onto) { drawScaled(onto); });
}

// Upright at a scale step with its origin on a whole pixel, the drawing's image at that step holds the
// very pixels its device cache would: it is copied as it is, without the copy a device cache makes.
bool SvgArt::copiesScaleCache(QPainter& painter) const
{
    const std::optional<DevicePlacement> placement
        = m_deviceCache.placementOf(painter.deviceTransform(), contentBounds());
    const std::optional<Scale> step = placement ? exactStep(*placement) : std::nullopt;
    if (!step)
        return false;
    ensureCache(step->first, step->second);
    m_deviceCache.clear();
    DevicePlacement::blit(painter, m_caches.current().image, placement->origin);
    return true;
}

// The scale step whose image lands on the placement as it is: upright, its origin on a whole pixel.
std::optional<SvgArt::Scale> SvgArt::exactStep(const DevicePlacement& placement) const
{
    const QTransform& toImage = placement.toImage;
    const Scale scale { toImage.m11(), toImage.m22() };
    if (toImage.m12() != 0 || toImage.m21() != 0 || toImage.dx() != 0 || toImage.dy() != 0
        || cacheScale(scale.first) != scale.first || cacheScale(scale.second) != scale.second
        || !fitsCache(scale))
        return std::nullopt;
    return scale;
}

QRectF SvgArt::wholePaintArea(const QTransform& toTarget) const
{
    return m_deviceCache.copies(toTarget, contentBounds()) ? QRectF() : contentBounds();
}

void SvgArt::drawScaled(QPainter& painter) const
{
    drawScaled(
        painter, drawing(),
        [this](const Scale& scale) {
            ensureCache(scale.first, scale.second);
            return m_caches.current().image;
        },
        [this](QPainter& onto) { m_renderer->render(&onto, contentBounds()); });
}

// The drawing's image at the scale step of the world transform, shrunk onto it; or, too large to keep,
// the vectors (or in a tint the largest image that fits, stretched).
void SvgArt::drawScaled(QPainter& painter, const Drawing& drawing, const ImageAt& imageAt,
    const std::function<void(QPainter&)>& vectors)
{
    Scale scale = stepScale(painter.worldTransform());
    if (scale.first <= 0 || scale.second <= 0)
        return;
    if (!fits(drawing.size, scale)) {
        if (!drawing.tinted) {
            vectors(painter);
            return;
        }
        scale.first = std::min(scale.first, maxCacheSide / drawing.size.width());
        scale.second = std::min(scale.second, maxCacheSide / drawing.size.height());
    }
    drawStep(painter, imageAt(scale), scale);
}

// The turn image as a paint would draw it, made by a worker with a renderer of its own: a renderer is
// not shared across threads.
void SvgArt::prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    Node::prepareTurn(toTarget, hints);
    if (!m_renderer->isValid() || m_size.isEmpty())
        return;
    m_turnCache.prepare(toTarget, contentBounds(), hints, [drawing = drawing()](QPainter& onto) {
        QSvgRenderer renderer(drawing.source);
        drawScaled(
            onto, drawing,
            [&](const Scale& scale) { return render(renderer, drawing, scale.first, scale.second); },
            [&](QPainter& vectors) { renderer.render(&vectors, QRectF(QPointF(0, 0), drawing.size)); });
    });
}

SvgArt::Drawing SvgArt::drawing() const
{
    return { m_source, m_size, m_tinted, m_tint };
}

void SvgArt::drawStep(QPainter& painter, const QImage& image, const Scale& scale)
{
    painter.scale(1 / scale.first, 1 / scale.second);
    painter.drawImage(QPointF(0, 0), image);
}

} // namespace ink
