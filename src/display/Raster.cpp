#include "display/Raster.h"

#include "display/Node.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

namespace {

// Larger rasters are refused rather than allocated: 64 megapixels is far beyond any page or panel.
constexpr qint64 maxPixels = qint64(1) << 26;

constexpr quint32 opaqueAlpha = 0xFF000000;
constexpr quint32 allBits = 0xFFFFFFFF;

// A row scan passes over the pixels whose masked value equals the key (Skip::Equal) or differs from it
// (Skip::Different), and stops at the first other one.
enum class Skip { Equal, Different };

template <Skip skip> bool passes(quint32 pixel, quint32 mask, quint32 key)
{
    return ((pixel & mask) == key) == (skip == Skip::Equal);
}

#if defined(__SSE2__)
// One bit per pixel of the four at p: set where the masked pixel equals the key.
int equalBits(const quint32* p, __m128i mask, __m128i key)
{
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), mask);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, key)));
}

// The bits of the pixels where a scan stops.
template <Skip skip> unsigned stopBits(int equal)
{
    return unsigned(skip == Skip::Equal ? ~equal & 0xF : equal);
}
#endif

// The first index in [x, end) where the scan stops, or end.
template <Skip skip> int scanForward(const quint32* row, int x, int end, quint32 mask, quint32 key)
{
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(int(mask));
    const __m128i k = _mm_set1_epi32(int(key));
    for (; x + 16 <= end; x += 16) {
        const unsigned stops = stopBits<skip>(equalBits(row + x, m, k))
            | stopBits<skip>(equalBits(row + x + 4, m, k)) << 4
            | stopBits<skip>(equalBits(row + x + 8, m, k)) << 8
            | stopBits<skip>(equalBits(row + x + 12, m, k)) << 12;
        if (stops)
            return x + std::countr_zero(stops);
    }
    for (; x + 4 <= end; x += 4) {
        const unsigned stops = stopBits<skip>(equalBits(row + x, m, k));
        if (stops)
            return x + std::countr_zero(stops);
    }
#endif
    while (x < end && passes<skip>(row[x], mask, key))
        ++x;
    return x;
}

// Scans down from end - 1 towards begin; gives one past the last index where the scan stops, or begin.
template <Skip skip> int scanBackward(const quint32* row, int begin, int end, quint32 mask, quint32 key)
{
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(int(mask));
    const __m128i k = _mm_set1_epi32(int(key));
    for (; end - 4 >= begin; end -= 4) {
        const unsigned stops = stopBits<skip>(equalBits(row + end - 4, m, k));
        if (stops)
            return end - 4 + std::bit_width(stops);
    }
#endif
    while (end > begin && passes<skip>(row[end - 1], mask, key))
        --end;
    return end;
}

const quint32* constRow(const QImage& image, int y)
{
    return reinterpret_cast<const quint32*>(image.constScanLine(y));
}

// Scanline seed fill (after Heckbert's in Graphics Gems): each pending segment says that a run of the
// row y - dy was filled over [x1, x2] and that row y, which it touches, is still to be explored there.
// Runs are found with the vectorised scans and filled whole, so every pixel is read about once.
class SpanFill {
public:
    SpanFill(QImage& image, quint32 target, quint32 replacement)
        : m_bits(reinterpret_cast<quint32*>(image.bits()))
        , m_stride(int(image.bytesPerLine() / 4))
        , m_width(image.width())
        , m_height(image.height())
        , m_target(target)
        , m_replacement(replacement)
    {
    }

    // Fills from the seed; gives the rectangle that changed.
    QRect run(int x, int y)
    {
        const quint32* row = this->row(y);
        const int left = scanBackward<Skip::Equal>(row, 0, x, allBits, m_target);
        const int right = scanForward<Skip::Equal>(row, x, m_width, allBits, m_target);
        fillRun(y, left, right);
        push(y + 1, left, right - 1, 1);
        push(y - 1, left, right - 1, -1);
        while (!m_pending.empty()) {
            const Segment segment = m_pending.back();
            m_pending.pop_back();
            explore(segment);
        }
        return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
    }

private:
    struct Segment {
        int y, x1, x2, dy;
    };

    quint32* row(int y) const { return m_bits + qsizetype(y) * m_stride; }

    void push(int y, int x1, int x2, int dy)
    {
        if (y >= 0 && y < m_height)
            m_pending.push_back({ y, x1, x2, dy });
    }

    void fillRun(int y, int begin, int end)
    {
        std::fill(row(y) + begin, row(y) + end, m_replacement);
        m_left = std::min(m_left, begin);
        m_right = std::max(m_right, end - 1);
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y);
    }

    // Every run of row s.y that touches [s.x1, s.x2] is filled. Its parts beyond that range touch the
    // parent row where nothing was explored yet, so they go back there as segments of their own.
    void explore(const Segment& s)
    {
        const quint32* row = this->row(s.y);
        int begin = s.x1;
        if (row[s.x1] == m_target) {
            begin = scanBackward<Skip::Equal>(row, 0, s.x1, allBits, m_target);
            if (begin < s.x1)
                push(s.y - s.dy, begin, s.x1 - 1, -s.dy);
        } else {
            begin = scanForward<Skip::Different>(row, s.x1 + 1, s.x2 + 1, allBits, m_target);
        }
        while (begin <= s.x2) {
            const int end = scanForward<Skip::Equal>(row, begin, m_width, allBits, m_target);
            fillRun(s.y, begin, end);
            push(s.y + s.dy, begin, end - 1, s.dy);
            if (end - 1 > s.x2)
                push(s.y - s.dy, s.x2 + 1, end - 1, -s.dy);
            begin = scanForward<Skip::Different>(row, end + 1, s.x2 + 1, allBits, m_target);
        }
    }

    quint32* m_bits;
    int m_stride;
    int m_width;
    int m_height;
    quint32 m_target;
    quint32 m_replacement;
    std::vector<Segment> m_pending;
    int m_left = INT_MAX, m_right = -1, m_top = INT_MAX, m_bottom = -1;
};

// The bounds of the pixels where a scan that passes over the others stops.
template <Skip skip> QRect boundsOfStops(const QImage& image, quint32 mask, quint32 key)
{
    const int width = image.width();
    const int height = image.height();
    auto rowHolds = [&](int y) { return scanForward<skip>(constRow(image, y), 0, width, mask, key) < width; };
    int top = 0;
    while (top < height && !rowHolds(top))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (!rowHolds(bottom))
        --bottom;
    // Each row only needs looking at outside the columns already known to hold a pixel.
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const quint32* row = constRow(image, y);
        left = scanForward<skip>(row, 0, left, mask, key);
        right = scanBackward<skip>(row, right + 1, width, mask, key) - 1;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage::Format formatOf(Transparency transparency)
{
    return transparency == Transparency::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

} // namespace

Raster::Raster(QImage image, Transparency transparency)
    : m_image(std::move(image))
    , m_transparency(transparency)
{
}

RasterPtr Raster::create(int width, int height, Transparency transparency, QRgb fill)
{
    QImage image;
    if (width > 0 && height > 0 && qint64(width) * height <= maxPixels)
        image = QImage(width, height, formatOf(transparency));
    RasterPtr raster(new Raster(std::move(image), transparency));
    if (!raster->isNull())
        raster->m_image.fill(raster->storedValue(fill));
    return raster;
}

RasterPtr Raster::fromImage(const QImage& image)
{
    const Transparency transparency
        = image.hasAlphaChannel() ? Transparency::WithAlpha : Transparency::Opaque;
    return RasterPtr(new Raster(image.convertToFormat(formatOf(transparency)), transparency));
}

quint32 Raster::storedValue(QRgb color) const
{
    return m_transparency == Transparency::Opaque ? color | opaqueAlpha : qPremultiply(color);
}

QRgb Raster::pixel(int x, int y) const
{
    if (!rect().contains(x, y))
        return 0;
    const quint32 value = constRow(m_image, y)[x];
    return m_transparency == Transparency::Opaque ? value : qUnpremultiply(value);
}

void Raster::setPixel(int x, int y, QRgb color)
{
    if (!rect().contains(x, y))
        return;
    reinterpret_cast<quint32*>(m_image.scanLine(y))[x] = storedValue(color);
    markChanged(QRect(x, y, 1, 1));
}

void Raster::fill(const QRect& area, QRgb color)
{
    const QRect clipped = area.intersected(rect());
    if (clipped.isEmpty())
        return;
    const quint32 value = storedValue(color);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        quint32* row = reinterpret_cast<quint32*>(m_image.scanLine(y));
        std::fill(row + clipped.left(), row + clipped.right() + 1, value);
    }
    markChanged(clipped);
}

void Raster::fillAll(QRgb color)
{
    fill(rect(), color);
}

void Raster::floodFill(int x, int y, QRgb color)
{
    if (!rect().contains(x, y))
        return;
    const quint32 target = constRow(m_image, y)[x];
    const quint32 replacement = storedValue(color);
    if (target == replacement)
        return;
    markChanged(SpanFill(m_image, target, replacement).run(x, y));
}

void Raster::copyPixels(const Raster& source, const QRect& sourceRect, const QPoint& destination)
{
    const QRect inSource = sourceRect.intersected(source.rect());
    const QPoint landing = destination + (inSource.topLeft() - sourceRect.topLeft());
    const QRect target = QRect(landing, inSource.size()).intersected(rect());
    if (target.isEmpty())
        return;
    const QPoint from = inSource.topLeft() + (target.topLeft() - landing);
    const bool dropAlpha
        = m_transparency == Transparency::Opaque && source.m_transparency == Transparency::WithAlpha;
    const int rows = target.height();
    const int columns = target.width();
    // Within one raster the block may overlap itself: rows then go in the order that reads each row
    // before it is overwritten, and memmove takes care of the overlap inside a row.
    const bool upwards = &source == this && target.top() > from.y();
    for (int i = 0; i < rows; ++i) {
        const int r = upwards ? rows - 1 - i : i;
        quint32* out = reinterpret_cast<quint32*>(m_image.scanLine(target.top() + r)) + target.left();
        const quint32* in = constRow(source.m_image, from.y() + r) + from.x();
        if (dropAlpha)
            std::transform(in, in + columns, out, [](quint32 p) { return qUnpremultiply(p) | opaqueAlpha; });
        else
            std::memmove(out, in, std::size_t(columns) * sizeof(quint32));
    }
    markChanged(target);
}

void Raster::draw(const Raster& source, const QTransform& transform, Smoothing smoothing)
{
    if (isNull() || source.isNull())
        return;
    // Holding the pixels makes the painter work on a copy of its own when a raster draws itself.
    const QImage pixels = source.m_image;
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
        painter.setTransform(transform);
        painter.drawImage(0, 0, pixels);
    }
    // One pixel more on every side for antialiased edges and the reach of smooth resampling.
    markChanged(transform.mapRect(QRectF(source.rect())).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Raster::draw(const Node& source, const QTransform& transform, Smoothing smoothing)
{
    if (isNull())
        return;
    {
        QPainter painter(&m_image);
        Renderer::render(painter, source, transform, smoothing);
    }
    const QRectF shown = source.bounds(&source);
    if (!shown.isNull())
        markChanged(transform.mapRect(shown).toAlignedRect().adjusted(-2, -2, 2, 2));
}

QRect Raster::colorBounds(QRgb mask, QRgb color, ColorMatch match) const
{
    if (isNull())
        return {};
    // Stored values are what callers see, except for premultiplied pixels, which compare as stored only
    // when the test does not depend on premultiplication; otherwise they are compared unpremultiplied.
    const bool storedAsSeen = m_transparency == Transparency::Opaque || (mask & 0x00FFFFFF) == 0
        || (mask == allBits && (qAlpha(color) == 0xFF || color == 0));
    const QImage seen = storedAsSeen ? m_image : m_image.convertToFormat(QImage::Format_ARGB32);
    return match == ColorMatch::Equals ? boundsOfStops<Skip::Different>(seen, mask, color)
                                       : boundsOfStops<Skip::Equal>(seen, mask, color);
}

RasterPtr Raster::clone() const
{
    // QImage shares its pixels until one side writes, so a clone costs nothing until then.
    return RasterPtr(new Raster(m_image, m_transparency));
}

void Raster::release()
{
    m_image = QImage();
    m_changes.clear();
    ++m_revision;
    m_oldestKnownRevision = m_revision;
}

void Raster::markChanged(const QRect& area)
{
    const QRect clipped = area.intersected(rect());
    if (clipped.isEmpty())
        return;
    ++m_revision;
    m_changes.push_back({ m_revision, clipped });
    if (m_changes.size() > historyLength) {
        m_oldestKnownRevision = m_changes.front().revision;
        m_changes.pop_front();
    }
}

QRect Raster::changedSince(quint64 revision) const
{
    if (revision > m_revision || revision < m_oldestKnownRevision)
        return rect();
    QRect changed;
    for (auto it = m_changes.rbegin(); it != m_changes.rend() && it->revision > revision; ++it)
        changed |= it->area;
    return changed;
}

} // namespace ink
