#include "display/GraphicsCache.h"

#include <QPainter>

namespace ink {

namespace {

// A growing layer (a ribbon being drawn) would otherwise need a larger image for nearly every
// piece; this much room on every side keeps reallocations rare.
constexpr int growthMargin = 64;

} // namespace

void GraphicsCache::paint(QPainter& painter, std::span<const VectorPiece> pieces)
{
    const QTransform toDevice = painter.deviceTransform();
    if (!toDevice.isInvertible())
        return;
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    if (toDevice != m_toDevice || device != m_device) {
        release();
        m_toDevice = toDevice;
        m_device = device;
    }
    draw(pieces.subspan(m_drawn));
    m_drawn = pieces.size();
    show(painter);
}

void GraphicsCache::release()
{
    if (m_painter.isActive())
        m_painter.end();
    m_image = QImage();
    m_imageArea = QRect();
    m_painted = QRect();
    m_drawn = 0;
}

// The rasterizer's approximations of curves and round caps may stray a little beyond the exact
// bounds; a pixel of room keeps them.
QRect GraphicsCache::deviceArea(const VectorPiece& piece) const
{
    return m_toDevice.mapRect(piece.bounds()).toAlignedRect().adjusted(-1, -1, 1, 1) & m_device;
}

void GraphicsCache::cover(const QRect& area)
{
    if (!m_image.isNull() && m_imageArea.contains(area))
        return;
    const QRect wanted = m_image.isNull() ? area : m_imageArea | area;
    const QRect grownArea
        = wanted.adjusted(-growthMargin, -growthMargin, growthMargin, growthMargin) & m_device;
    QImage image(grownArea.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (m_painter.isActive())
        m_painter.end();
    if (!m_painted.isEmpty()) {
        QPainter copier(&image);
        copier.setCompositionMode(QPainter::CompositionMode_Source);
        copier.drawImage(
            m_painted.topLeft() - grownArea.topLeft(), m_image, m_painted.translated(-m_imageArea.topLeft()));
    }
    m_image = std::move(image);
    m_imageArea = grownArea;
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setTransform(m_toDevice * QTransform::fromTranslate(-m_imageArea.x(), -m_imageArea.y()));
}

void GraphicsCache::draw(std::span<const VectorPiece> fresh)
{
    QRect area;
    for (const VectorPiece& piece : fresh) {
        if (piece.isVisible())
            area |= deviceArea(piece);
    }
    if (area.isEmpty())
        return;
    cover(area);
    for (const VectorPiece& piece : fresh)
        piece.paint(m_painter, BlendMode::Normal);
    m_painted |= area;
}

// The kept pixels are in device pixels, so they are drawn through a world transform that cancels
// the painter's device transform: one image pixel lands on one device pixel, unresampled.
void GraphicsCache::show(QPainter& painter) const
{
    if (m_painted.isEmpty())
        return;
    painter.save();
    painter.setWorldTransform(m_toDevice.inverted() * painter.worldTransform());
    painter.drawImage(m_painted.topLeft(), m_image, m_painted.translated(-m_imageArea.topLeft()));
    painter.restore();
}

} // namespace ink
