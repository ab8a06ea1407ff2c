#include "display/TurnCache.h"

#include "display/DevicePlacement.h"
#include "display/ScaleStep.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

// Transparent pixels on every side: more than the one-pixel reach of a smoothed copy that shrinks.
constexpr int margin = 2;
// Images larger than this on a side are not kept; the drawing is then drawn directly.
constexpr int maxSide = 4096;
// The side of the squares in which the image's empty parts are found.
constexpr int tileSide = 32;
// How far from square the two axes may land and still count as a turn without shear.
constexpr double shearTolerance = 1e-6;

} // namespace

// The local axes land at lengths scaleX and scaleY, square to each other, turned clockwise.
std::optional<TurnCache::Key> TurnCache::keyFor(const QTransform& toDevice, const QRectF& local)
{
    if (!toDevice.isAffine() || local.isEmpty() || DevicePlacement::turnsByQuarters(toDevice))
        return std::nullopt;
    const double alongX = std::hypot(toDevice.m11(), toDevice.m12());
    const double alongY = std::hypot(toDevice.m21(), toDevice.m22());
    if (!(alongX > 0) || !(alongY > 0) || toDevice.determinant() <= 0)
        return std::nullopt;
    const double cosine
        = (toDevice.m11() * toDevice.m21() + toDevice.m12() * toDevice.m22()) / (alongX * alongY);
    if (std::abs(cosine) > shearTolerance)
        return std::nullopt;
    const double degrees = std::atan2(toDevice.m12(), toDevice.m11()) * 180 / std::numbers::pi;
    const Key key { scaleStepAtLeast(alongX), scaleStepAtLeast(alongY), int(std::lround(degrees / 90)) & 3,
        local };
    const QSize size = imageSize(key);
    if (size.width() > maxSide || size.height() > maxSide)
        return std::nullopt;
    return key;
}

// The local origin lands on a whole pixel, so a drawing kept as pixels at the same scale step (as
// SvgArt keeps its own) goes into the image as an exact copy.
QTransform TurnCache::toImage(const Key& key)
{
    const QTransform turned
        = QTransform::fromScale(key.scaleX, key.scaleY) * QTransform().rotate(90.0 * key.quarters);
    const QRectF landed = turned.mapRect(key.local);
    return turned
        * QTransform::fromTranslate(margin - std::floor(landed.left()), margin - std::floor(landed.top()));
}

QSize TurnCache::imageSize(const Key& key)
{
    const QRectF landed = toImage(key).mapRect(key.local);
    return QSize(int(std::ceil(landed.right())) + margin, int(std::ceil(landed.bottom())) + margin);
}

bool TurnCache::serves(const QTransform& toDevice, const QRectF& local)
{
    return keyFor(toDevice, local).has_value();
}

// The image is drawn with the painter's own hints at full opacity; the painter's opacity applies when
// it is copied.
void TurnCache::paint(QPainter& painter, const QRectF& local, const Draw& draw)
{
    const std::optional<Key> key = keyFor(painter.deviceTransform(), local);
    if (!key || !ensureImage(*key, painter.renderHints(), draw)) {
        draw(painter);
        return;
    }
    const QTransform imageToWorld = toImage(*key).inverted() * painter.worldTransform();
    painter.save();
    if (!m_inkedTiles.empty())
        clipToInkedTiles(painter, imageToWorld * worldToDevice(painter));
    painter.setWorldTransform(imageToWorld);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(0, 0, m_image);
    painter.restore();
}

// False when the image could not be allocated.
bool TurnCache::ensureImage(const Key& key, QPainter::RenderHints hints, const Draw& draw)
{
    if (m_key == key && !m_image.isNull())
        return true;
    clear();
    QImage image(imageSize(key), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHints(hints);
    onImage.setTransform(toImage(key));
    draw(onImage);
    onImage.end();
    m_image = std::move(image);
    m_key = key;
    findInkedTiles();
    return true;
}

// A drawing that leaves most of its rectangle empty (a frame's line) keeps the tiles it touches, each
// grown by the pixel that smoothing reaches; none are kept when every tile is touched.
void TurnCache::findInkedTiles()
{
    std::vector<QRect> inked;
    bool anyEmpty = false;
    for (int top = 0; top < m_image.height(); top += tileSide) {
        for (int left = 0; left < m_image.width(); left += tileSide) {
            const QRect tile = QRect(left, top, tileSide, tileSide).intersected(m_image.rect());
            if (isTransparent(tile))
                anyEmpty = true;
            else
                inked.push_back(tile.adjusted(-1, -1, 1, 1));
        }
    }
    m_inkedTiles = anyEmpty ? std::move(inked) : std::vector<QRect>();
}

bool TurnCache::isTransparent(const QRect& tile) const
{
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = tile.left(); x <= tile.right(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

// Device pixels outside every inked tile as it lands would only take transparent pixels: the copy
// leaves them out, which changes none of them and spares blending most of an empty drawing.
void TurnCache::clipToInkedTiles(QPainter& painter, const QTransform& imageToDevice) const
{
    QRegion inked;
    for (const QRect& tile : m_inkedTiles)
        inked += imageToDevice.mapRect(QRectF(tile)).toAlignedRect();
    painter.setWorldTransform(worldToDevice(painter).inverted());
    painter.setClipRegion(inked, Qt::IntersectClip);
}

QTransform TurnCache::worldToDevice(const QPainter& painter)
{
    return painter.worldTransform().inverted() * painter.deviceTransform();
}

void TurnCache::clear()
{
    m_image = QImage();
    m_key.reset();
    m_inkedTiles.clear();
}

} // namespace ink
