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
// A scale that keeps changing (a growing tween) would have the drawing drawn again at every step: the
// image is made two steps above the step the drawing lands at, and kept while that step stays within
// four steps below the image's, so the copy shrinks it to no less than 70 %.
constexpr double headroom = 1.189207115002721; // 2^(2/8)
constexpr double keptRange = 1.4142135623730951 + 1e-9; // 2^(4/8)
// How far from square the two axes may land and still count as a turn without shear.
constexpr double shearTolerance = 1e-6;

} // namespace

// The local axes land at lengths scaleX and scaleY, square to each other, turned clockwise.
std::optional<TurnCache::Turn> TurnCache::turnFor(const QTransform& toDevice, const QRectF& local)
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
    const Turn turn { { scaleStepAtLeast(alongX), scaleStepAtLeast(alongY), local },
        int(std::lround(degrees / 90)) & 3 };
    const QSize size = uprightSize(turn.key);
    if (size.width() > maxSide || size.height() > maxSide)
        return std::nullopt;
    return turn;
}

// The local origin lands on a whole pixel, so a drawing kept as pixels at the same scale step (as
// SvgArt keeps its own) goes into the image as an exact copy.
QTransform TurnCache::toUpright(const Key& key)
{
    const QTransform scaled = QTransform::fromScale(key.scaleX, key.scaleY);
    const QRectF landed = scaled.mapRect(key.local);
    return scaled
        * QTransform::fromTranslate(margin - std::floor(landed.left()), margin - std::floor(landed.top()));
}

QSize TurnCache::uprightSize(const Key& key)
{
    const QRectF landed = toUpright(key).mapRect(key.local);
    return QSize(int(std::ceil(landed.right())) + margin, int(std::ceil(landed.bottom())) + margin);
}

TurnCache::Key TurnCache::keptFor(const Key& needed) const
{
    const auto covers = [](double kept, double need) { return kept >= need && kept <= need * keptRange; };
    if (m_key && m_key->local == needed.local && covers(m_key->scaleX, needed.scaleX)
        && covers(m_key->scaleY, needed.scaleY))
        return *m_key;
    const Key roomy { scaleStepAtLeast(needed.scaleX * headroom), scaleStepAtLeast(needed.scaleY * headroom),
        needed.local };
    const QSize size = uprightSize(roomy);
    return size.width() > maxSide || size.height() > maxSide ? needed : roomy;
}

// Local coordinates to the turned image's pixels, as QImage moves them.
QTransform TurnCache::toTurned(const Turn& turn) const
{
    return toUpright(turn.key)
        * QImage::trueMatrix(
            QTransform().rotate(90.0 * turn.quarters), m_upright.width(), m_upright.height());
}

bool TurnCache::serves(const QTransform& toDevice, const QRectF& local)
{
    return turnFor(toDevice, local).has_value();
}

// The image is drawn with the painter's own hints at full opacity; the painter's opacity applies when
// it is copied.
void TurnCache::paint(QPainter& painter, const QRectF& local, const Draw& draw)
{
    std::optional<Turn> turn = turnFor(painter.deviceTransform(), local);
    if (turn)
        turn->key = keptFor(turn->key);
    if (!turn || !ensureImages(*turn, painter.renderHints(), draw)) {
        draw(painter);
        return;
    }
    const QTransform turnedToWorld = toTurned(*turn).inverted() * painter.worldTransform();
    painter.save();
    if (!m_inkedTiles.empty())
        clipToInkedTiles(painter, toUpright(turn->key).inverted() * painter.deviceTransform());
    painter.setWorldTransform(turnedToWorld);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(0, 0, m_turned);
    painter.restore();
}

// False when an image could not be allocated.
bool TurnCache::ensureImages(const Turn& turn, QPainter::RenderHints hints, const Draw& draw)
{
    if ((m_key != turn.key || m_upright.isNull()) && !drawUpright(turn.key, hints, draw))
        return false;
    if (m_turned.isNull() || m_quarters != turn.quarters) {
        m_turned = turn.quarters == 0 ? m_upright
                                      : m_upright.transformed(QTransform().rotate(90.0 * turn.quarters));
        m_quarters = turn.quarters;
    }
    return !m_turned.isNull();
}

bool TurnCache::drawUpright(const Key& key, QPainter::RenderHints hints, const Draw& draw)
{
    clear();
    QImage image(uprightSize(key), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHints(hints);
    onImage.setTransform(toUpright(key));
    draw(onImage);
    onImage.end();
    m_upright = std::move(image);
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
    for (int top = 0; top < m_upright.height(); top += tileSide) {
        for (int left = 0; left < m_upright.width(); left += tileSide) {
            const QRect tile = QRect(left, top, tileSide, tileSide).intersected(m_upright.rect());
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
        const auto* line = reinterpret_cast<const QRgb*>(m_upright.constScanLine(y));
        for (int x = tile.left(); x <= tile.right(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

// Device pixels outside every inked tile as it lands would only take transparent pixels: the copy
// leaves them out, which changes none of them and spares blending most of an empty drawing.
void TurnCache::clipToInkedTiles(QPainter& painter, const QTransform& uprightToDevice) const
{
    QRegion inked;
    for (const QRect& tile : m_inkedTiles)
        inked += uprightToDevice.mapRect(QRectF(tile)).toAlignedRect();
    painter.setWorldTransform(worldToDevice(painter).inverted());
    painter.setClipRegion(inked, Qt::IntersectClip);
}

QTransform TurnCache::worldToDevice(const QPainter& painter)
{
    return painter.worldTransform().inverted() * painter.deviceTransform();
}

void TurnCache::clear()
{
    m_upright = QImage();
    m_key.reset();
    m_turned = QImage();
    m_inkedTiles.clear();
}

} // namespace ink
