#pragma once

#include "display/Renderer.h"

#include <QImage>
#include <QRect>
#include <QTransform>
#include <deque>
#include <memory>

namespace ink {

class BitMask;
class Node;
class Raster;
using RasterPtr = std::shared_ptr<Raster>;

enum class Transparency { Opaque, WithAlpha };

// Which pixels colorBounds looks for: those whose masked colour differs from or equals the colour.
enum class ColorMatch { Differs, Equals };

// A rectangle of pixels, (0, 0) being the top-left one. Colours cross this interface as
// unpremultiplied ARGB (0xAARRGGBB). An opaque raster has no alpha channel: its pixels read with alpha
// 0xFF, and the alpha of any colour written to it is dropped.
//
// Storage: opaque rasters are QImage::Format_RGB32 with the unused byte kept at 0xFF, rasters with
// alpha are Format_ARGB32_Premultiplied. Every writing operation records the rectangle it changed, so
// that views of the raster redraw only what changed since they last looked (revision, changedSince).
// A new raster shares its pixels with the other blank ones of its size and colour until it is first
// written. A released raster, or one created with an empty size, has no pixels; every operation on it
// is a no-op.
class Raster {
public:
    // A size at or below 0, above 64 megapixels or failing to allocate gives a raster without pixels.
    static RasterPtr create(int width, int height, Transparency transparency, QRgb fill = 0xFFFFFFFF);
    // A raster holding a copy of the picture: opaque when the picture has no alpha channel.
    static RasterPtr fromImage(const QImage& image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QSize size() const { return m_image.size(); }
    QRect rect() const { return m_image.rect(); }
    bool isNull() const { return m_image.isNull(); }
    Transparency transparency() const { return m_transparency; }

    // 0 outside the raster.
    QRgb pixel(int x, int y) const;
    void setPixel(int x, int y, QRgb color);
    // Both clip the area to the raster.
    void fill(const QRect& area, QRgb color);
    void fillAll(QRgb color);
    // Gives the colour to every pixel joined to (x, y) across edges (not corners) whose stored value is
    // exactly that of (x, y): the area. Nothing happens outside the raster or when (x, y) has the colour
    // already. Then the area's antialiased fringe takes the colour in part, so that the fill meets its
    // outline with no ring of the old colour:
    // - A fringe pixel lies outside the area and touches it across an edge, or touches such a fringe
    //   pixel across an edge and lies farther from the area's colour than it (the fringe climbs
    //   towards the line, two pixels deep at most, and never down the far side of a thin line).
    // - Its line colour is the colour farthest from the area's among its 3 x 3 neighbours and itself,
    //   pixels of the fill colour counting as filled (the first in row order among equals).
    // - It is blended when its colour lies on the way from the area's colour to the line colour, a share
    //   a of the way along (0 < a < 1, each channel within fringeTolerance of that point): it gains
    //   (1 - a) times the difference between the fill colour and the area's, as if the fill had been
    //   there before the line was drawn over it.
    // - A pixel with a channel at the end of its range beyond the area's (0 below it, 255 above) is a
    //   line pixel and is never blended, nor is a pixel of the fill colour.
    // Colours are compared and blended as stored: opaque ARGB, or premultiplied ARGB with alpha.
    void floodFill(int x, int y, QRgb color);
    static constexpr int fringeTolerance = 8;
    // As floodFill, but the area does not pass through a gap of `gap` pixels or less between pixels of
    // other colours, nor between them and the edge of `inside`, beyond which nothing is filled; it
    // still reaches right up to the lines and into corners (see GapClosingFill). The fringe is
    // blended as floodFill blends it.
    void floodFillClosingGaps(int x, int y, QRgb color, int gap, const QRect& inside);
    // Copies the block sourceRect of source so that its corner lands at destination, replacing what was
    // there. The block is clipped to both rasters; an opaque destination stays opaque.
    void copyPixels(const Raster& source, const QRect& sourceRect, const QPoint& destination);
    // Draw over the present pixels through a transform (source coordinates to this raster's pixels),
    // antialiased; smoothing decides whether scaled pictures are resampled smoothly.
    void draw(const Raster& source, const QTransform& transform, Smoothing smoothing);
    void draw(const Node& source, const QTransform& transform, Smoothing smoothing);
    // The smallest rectangle holding every pixel p with (p & mask) != color (Differs) or == color
    // (Equals); an empty rectangle at (0, 0) when there is none.
    QRect colorBounds(QRgb mask, QRgb color, ColorMatch match) const;

    RasterPtr clone() const;
    // Frees the pixels; the raster then has size 0.
    void release();

    const QImage& image() const { return m_image; }
    // For writers that work on the pixels directly; they report what they touched with markChanged.
    QImage& mutableImage() { return m_image; }

    // Change tracking. The revision grows with every change. changedSince gives the union of what changed
    // after the given revision, or the whole raster when that revision is no longer in the history.
    void markChanged(const QRect& area);
    quint64 revision() const { return m_revision; }
    QRect changedSince(quint64 revision) const;

private:
    struct Change {
        quint64 revision;
        QRect area;
    };
    static constexpr std::size_t historyLength = 64;

    Raster(QImage image, Transparency transparency);
    quint32 storedValue(QRgb color) const;
    // Paints the area with the fill value and blends its fringe; linesKept leaves out of the fringe
    // the pixels with a channel at the end of its range beyond the area's.
    void fillArea(const BitMask& area, quint32 target, quint32 replacement, bool linesKept);

    QImage m_image;
    Transparency m_transparency;
    quint64 m_revision = 0;
    quint64 m_oldestKnownRevision = 0; // a consumer older than this missed changes no longer held
    std::deque<Change> m_changes;
};

} // namespace ink
