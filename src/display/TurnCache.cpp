#include "display/TurnCache.h"

#include "display/DevicePlacement.h"
#include "display/OffThread.h"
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

bool TurnCache::covers(const Key& kept, const Key& needed)
{
    const auto within
        = [](double keptScale, double need) { return keptScale >= need && keptScale <= need * keptRange; };
    return kept.local == needed.local && within(kept.scaleX, needed.scaleX)
        && within(kept.scaleY, needed.scaleY);
}

TurnCache::Key TurnCache::roomyFor(const Key& needed)
{
    const Key roomy { scaleStepAtLeast(needed.scaleX * headroom), scaleStepAtLeast(needed.scaleY * headroom),
        needed.local };
    const QSize size = uprightSize(roomy);
    return size.width() > maxSide || size.height() > maxSide ? needed : roomy;
}

// A prepared image serves as one kept from an earlier paint would.
TurnCache::Key TurnCache::keptFor(const Key& needed, QPainter::RenderHints hints) const
{
    if (m_key && covers(*m_key, needed))
        return *m_key;
    if (m_prepared && m_prepared->hints == hints && covers(m_prepared->key, needed))
        return m_prepared->key;
    return roomyFor(needed);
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
        turn->key = keptFor(turn->key, painter.renderHints());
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
    if ((m_key != turn.key || m_upright.isNull()) && !takePrepared(turn.key, hints)
        && !drawUpright(turn.key, hints, draw))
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
    std::optional<Upright> made = makeUpright(key, hints, draw);
    if (!made)
        return false;
    keep(key, std::move(*made));
    return true;
}

bool TurnCache::takePrepared(const Key& key, QPainter::RenderHints hints)
{
    if (!m_prepared || m_prepared->key != key || m_prepared->hints != hints)
        return false;
    Upright made = m_prepared->upright.get();
    m_prepared.reset();
    if (made.image.isNull())
        return false;
    clear();
    keep(key, std::move(made));
    return true;
}

void TurnCache::keep(const Key& key, Upright upright)
{
    m_upright = std::move(upright.image);
    m_inkedTiles = std::move(upright.inkedTiles);
    m_key = key;
}

// Touches nothing but its arguments, so that it can run on any thread.
std::optional<TurnCache::Upright> TurnCache::makeUpright(
    const Key& key, QPainter::RenderHints hints, const Draw& draw)
{
    QImage image(uprightSize(key), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHints(hints);
    onImage.setTransform(toUpright(key));
    draw(onImage);
    onImage.end();
    std::vector<QRect> inkedTiles = findInkedTiles(image);
    return Upright { std::move(image), std::move(inkedTiles) };
}

void TurnCache::prepare(
    const QTransform& toDevice, const QRectF& local, QPainter::RenderHints hints, Draw draw)
{
    const std::optional<Turn> turn = turnFor(toDevice, local);
    if (!turn)
        return;
    const Key key = roomyFor(turn->key);
    if (m_prepared && m_prepared->key == key && m_prepared->hints == hints)
        return;
    m_prepared = Prepared { key, hints, runOffThread([key, hints, draw = std::move(draw)] {
                               return makeUpright(key, hints, draw).value_or(Upright {});
                           }) };
}

void TurnCache::forgetPrepared()
{
    m_prepared.reset();
}

// A drawing that leaves most of its rectangle empty (a frame's line) keeps the tiles it touches, each run
// of them along a row as one rectangle (few to clip to at every frame), grown by the pixel that smoothing
// reaches; none are kept when every tile is touched.
std::vector<QRect> TurnCache::findInkedTiles(const QImage& image)
{
    std::vector<QRect> inked;
    bool anyEmpty = false;
    for (int top = 0; top < image.height(); top += tileSide) {
        QRect run;
        for (int left = 0; left < image.width(); left += tileSide) {
            const QRect tile = QRect(left, top, tileSide, tileSide).intersected(image.rect());
            if (!isTransparent(image, tile)) {
                run = run.isNull() ? tile : run.united(tile);
                continue;
            }
            anyEmpty = true;
            if (!run.isNull())
                inked.push_back(run.adjusted(-1, -1, 1, 1));
            run = QRect();
        }
        if (!run.isNull())
            inked.push_back(run.adjusted(-1, -1, 1, 1));
    }
    return anyEmpty ? inked : std::vector<QRect>();
}

// A premultiplied pixel without opacity is all zero, so a row is transparent when no bit of it is set.
bool TurnCache::isTransparent(const QImage& image, const QRect& tile)
{
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + tile.left();
        QRgb bits = 0;
        for (int x = 0; x < tile.width(); ++x)
            bits |= line[x];
        if (bits != 0)
            return false;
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
