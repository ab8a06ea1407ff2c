#include "display/GraphicsCache.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace ink {

namespace {

// A growing layer (a ribbon being drawn) would otherwise need a larger image for nearly every
// piece; this much room on every side keeps reallocations rare.
constexpr int growthMargin = 64;

// The inverting pass goes over the pieces' areas widened to cells of this many device pixels, so
// that the areas of neighbouring small pieces (the steps of a dashed outline) merge into a few
// bands instead of one rectangle each, which would cost a pass each.
constexpr int coverageCell = 8;

// Qt's raster engine hands a blend of 96 rows or more to its worker threads, in bands; for the
// kept pixels that hand-over costs more than the blend itself, so they are drawn in strips of
// fewer rows.
constexpr int stripRows = 64;

// The area lies within the device, so its coordinates are not negative.
QRect toCells(const QRect& area)
{
    const auto cellStart = [](int v) { return v / coverageCell * coverageCell; };
    return QRect(QPoint(cellStart(area.left()), cellStart(area.top())),
        QPoint(cellStart(area.right()) + coverageCell - 1, cellStart(area.bottom()) + coverageCell - 1));
}

} // namespace

void GraphicsCache::paint(QPainter& painter, std::span<const VectorPiece> closed,
    std::span<const VectorPiece> fresh, BlendMode mode, std::size_t first)
{
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    if (catchUp(painter.deviceTransform(), device, closed, mode, first))
        show(painter, fresh);
}

void GraphicsCache::keepUp(const QTransform& toDevice, const QRect& device,
    std::span<const VectorPiece> closed, BlendMode mode, std::size_t first)
{
    catchUp(toDevice, device, closed, mode, first);
}

std::size_t GraphicsCache::resumesAt(const QTransform& toDevice, const QRect& device, BlendMode mode) const
{
    const bool samePlace
        = toDevice.isInvertible() && toDevice == m_toDevice && device == m_device && mode == m_mode;
    return samePlace && m_shown.empty() ? m_drawn : 0;
}

// A layer taken back to fewer closed pieces than the pixels show starts them afresh.
bool GraphicsCache::catchUp(const QTransform& toDevice, const QRect& device,
    std::span<const VectorPiece> closed, BlendMode mode, std::size_t first)
{
    if (!toDevice.isInvertible())
        return false;
    const std::size_t closedCount = first + closed.size();
    if (toDevice != m_toDevice || device != m_device || mode != m_mode) {
        release();
        m_toDevice = toDevice;
        m_device = device;
        m_mode = mode;
    } else if (!keepsPixelsFor(closed) || m_drawn > closedCount) {
        // A layer drawn again differently keeps the image to draw on; one left with nothing
        // closed lets it go.
        if (closedCount == 0)
            release();
        else
            erase();
    }
    m_shown.clear();
    m_matched = 0;
    draw(closed.subspan(std::max(m_drawn, first) - first));
    m_drawn = closedCount;
    return true;
}

// The list is swapped rather than moved, so that both the layer's list and the one kept here keep
// their room from clear to clear. A second clear before a paint keeps nothing more: the pixels
// still show the pieces of the first.
void GraphicsCache::restart(std::vector<VectorPiece>& pieces)
{
    m_matched = 0;
    if (m_shown.empty() && m_drawn > 0) {
        std::swap(m_shown, pieces);
        m_shown.erase(m_shown.begin() + std::ptrdiff_t(std::min(m_drawn, m_shown.size())), m_shown.end());
    }
    pieces.clear();
}

void GraphicsCache::release()
{
    forget();
    if (m_painter.isActive())
        m_painter.end();
    m_image = QImage();
    m_imageArea = QRect();
}

// Drawing starts again on the image it has: a fresh one would cost more to map in than the
// clearing of the part that was drawn on.
void GraphicsCache::erase()
{
    if (!m_painted.isEmpty()) {
        m_painter.save();
        m_painter.resetTransform();
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.fillRect(m_painted.translated(-m_imageArea.topLeft()), Qt::transparent);
        m_painter.restore();
    }
    forget();
}

void GraphicsCache::forget()
{
    m_painted = QRect();
    m_covered = QRegion();
    m_drawn = 0;
    m_marked = false;
    m_shown.clear();
    m_matched = 0;
}

// Without a restart since the last paint the closed pieces have only grown. After one, the pixels
// still hold if the layer drew the pieces they show again, first to last, whatever follows them.
bool GraphicsCache::keepsPixelsFor(std::span<const VectorPiece> closed) const
{
    if (closed.size() < m_shown.size())
        return false;
    while (m_matched < m_shown.size() && m_shown[m_matched] == closed[m_matched])
        ++m_matched;
    return m_matched == m_shown.size();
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
        drawKept(copier, m_painted, m_painted.topLeft() - grownArea.topLeft());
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
    for (const VectorPiece& piece : fresh) {
        piece.paint(m_painter, m_mode);
        if (m_mode == BlendMode::Invert && piece.isVisible())
            m_covered += toCells(deviceArea(piece)) & m_imageArea;
    }
    m_painted |= area;
    if (!m_marked && !m_markArea.isEmpty())
        m_marked = holdsMarkWithin(area & m_markArea & m_imageArea);
}

bool GraphicsCache::holdsMarkWithin(const QRect& area) const
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y - m_imageArea.top()));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x - m_imageArea.left()] != 0)
                return true;
        }
    }
    return false;
}

// The kept pixels are in device pixels, so they are drawn through a world transform that cancels
// the painter's device transform: one image pixel lands on one device pixel, unresampled.
QRect GraphicsCache::freshArea(std::span<const VectorPiece> fresh) const
{
    QRect area;
    for (const VectorPiece& piece : fresh) {
        if (piece.isVisible())
            area |= deviceArea(piece);
    }
    return area;
}

void GraphicsCache::show(QPainter& painter, std::span<const VectorPiece> fresh) const
{
    if (m_mode == BlendMode::Invert) {
        showInverting(painter, fresh);
        return;
    }
    if (!m_painted.isEmpty()) {
        painter.save();
        painter.setWorldTransform(m_toDevice.inverted() * painter.worldTransform());
        const QRect part = m_painted & clipBounds(painter);
        if (!part.isEmpty())
            drawKept(painter, part, part.topLeft());
        painter.restore();
    }
    const QRect area = freshArea(fresh);
    if (!area.isEmpty()) {
        painter.save();
        painter.setWorldTransform(m_toDevice.inverted() * painter.worldTransform());
        painter.drawImage(area.topLeft(), patchOf(fresh, area, BlendMode::Normal));
        painter.restore();
    }
}

// The fresh pieces are rasterized apart and copied, so that their pixels do not depend on the clip
// of the painter that shows them: a part of the screen repainted alone gets the same pixels as the
// whole.
QImage GraphicsCache::patchOf(std::span<const VectorPiece> fresh, const QRect& area, BlendMode mode) const
{
    QImage patch(area.size(), QImage::Format_ARGB32_Premultiplied);
    patch.fill(Qt::transparent);
    QPainter painter(&patch);
    if (mode == BlendMode::Invert) {
        const QRect kept = area & m_painted;
        if (!kept.isEmpty())
            drawKept(painter, kept, kept.topLeft() - area.topLeft());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
    for (const VectorPiece& piece : fresh)
        piece.paint(painter, mode);
    return patch;
}

// The inverting pass covers only the pieces' own areas: a difference blend costs more than ten
// times a normal one per pixel, too much to spend on the empty inside of an outline. The fresh
// pieces' coverage joins the kept coverage before anything is inverted, so that a pixel under both
// is inverted once: around the fresh pieces the kept pixels invert on their own, and over them a
// patch of both does.
void GraphicsCache::showInverting(QPainter& painter, std::span<const VectorPiece> fresh) const
{
    const QRect area = freshArea(fresh);
    painter.save();
    painter.setWorldTransform(m_toDevice.inverted() * painter.worldTransform());
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const QRect& part : m_covered.subtracted(QRegion(area)))
        drawKept(painter, part, part.topLeft());
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), patchOf(fresh, area, BlendMode::Invert));
    painter.restore();
}

// The part of the device that the painter's clip may let through, with a pixel of room for the
// rounding between its space and the device's, or the whole device when it does not clip. The kept
// pixels land 1:1, so copying only those under the clip gives the pixels a copy of all of them would:
// a frame that repaints a few pixels of a long drawing copies those, not the drawing.
QRect GraphicsCache::clipBounds(const QPainter& painter) const
{
    if (!painter.hasClipping())
        return m_device;
    return painter.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Draws the device pixels `part`, which lie within the kept image, at `at` in the painter's space.
void GraphicsCache::drawKept(QPainter& painter, const QRect& part, const QPoint& at) const
{
    const QRect source = part.translated(-m_imageArea.topLeft());
    for (int row = 0; row < source.height(); row += stripRows) {
        const int rows = std::min(stripRows, source.height() - row);
        painter.drawImage(
            at + QPoint(0, row), m_image, QRect(source.x(), source.y() + row, source.width(), rows));
    }
}

} // namespace ink
