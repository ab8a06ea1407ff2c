#include "display/Raster.h"

#include "display/GapClosingFill.h"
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
constexpr quint64 allBits64 = ~quint64(0);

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

// Scans look at this many pixels one by one before they go four or sixteen at a time: in drawings and
// mazes most runs are short, and one compare is cheaper than setting up a vector.
constexpr int scalarLead = 4;

// The first index in [x, end) where the scan stops, or end.
template <Skip skip>
[[gnu::always_inline]] inline int scanForward(const quint32* row, int x, int end, quint32 mask, quint32 key)
{
    for (const int lead = std::min(x + scalarLead, end); x < lead; ++x) {
        if (!passes<skip>(row[x], mask, key))
            return x;
    }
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
template <Skip skip>
[[gnu::always_inline]] inline int scanBackward(
    const quint32* row, int begin, int end, quint32 mask, quint32 key)
{
    for (const int lead = std::max(end - scalarLead, begin); end > lead; --end) {
        if (!passes<skip>(row[end - 1], mask, key))
            return end;
    }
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

// Whether a stored value has a channel at the end of its range beyond the area colour's: 0 where the
// area's channel is above 0, 255 where it is below 255. Such a pixel is a line pixel: no colour lies
// farther that way, so it is never part of an antialiased fringe.
class RangeEnds {
public:
    explicit RangeEnds(quint32 area)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            const quint32 channel = (area >> shift) & 0xFF;
            m_belowMask |= channel > 0 ? 0xFFu << shift : 0;
            m_aboveMask |= channel < 0xFF ? 0xFFu << shift : 0;
        }
    }

    bool reached(quint32 value) const
    {
        return hasZeroByte(value | ~m_belowMask) || hasZeroByte(~value | ~m_aboveMask);
    }

private:
    static bool hasZeroByte(quint32 v) { return ((v - 0x01010101u) & ~v & 0x80808080u) != 0; }

    quint32 m_belowMask = 0;
    quint32 m_aboveMask = 0;
};

// Scanline seed fill (after Heckbert's in Graphics Gems): each pending segment says that a run of the
// row y - dy was filled over [x1, x2] and that row y, which it touches, is still to be explored there.
// Runs are found with the vectorised scans and filled whole, so every pixel is read about once.
//
// On the way it notes the pixels that touch the area across an edge and may belong to its fringe:
// the stops of every run and the pixels of every explored row that are not the area's. Line pixels
// and pixels of the fill colour are passed over, the last line colour met at once.
class SpanFill {
public:
    SpanFill(QImage& image, quint32 target, quint32 replacement)
        : m_bits(reinterpret_cast<quint32*>(image.bits()))
        , m_stride(int(image.bytesPerLine() / 4))
        , m_width(image.width())
        , m_height(image.height())
        , m_target(target)
        , m_replacement(replacement)
        , m_ends(target)
        , m_lastLine(replacement)
    {
        m_pending.reserve(256);
    }

    // Fills from the seed; gives the rectangle that changed.
    QRect run(int x, int y)
    {
        const quint32* row = this->row(y);
        const int left = scanBackward<Skip::Equal>(row, 0, x, allBits, m_target);
        if (left > 0)
            consider(y, left - 1);
        const int right = fillFrom(y, left);
        push(y + 1, left, right - 1, 1);
        push(y - 1, left, right - 1, -1);
        while (!m_pending.empty()) {
            const Segment segment = m_pending.back();
            m_pending.pop_back();
            explore(segment);
        }
        return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
    }

    // The pixels that may be the fringe's, as y * width + x, some more than once.
    std::vector<int>& candidates() { return m_candidates; }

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

    void consider(int y, int x)
    {
        const quint32 value = row(y)[x];
        if (value == m_replacement || value == m_lastLine)
            return;
        if (m_ends.reached(value))
            m_lastLine = value;
        else
            m_candidates.push_back(y * m_width + x);
    }

    // Fills the run of row y that starts at begin, notes the pixel that stops it, gives its end.
    int fillFrom(int y, int begin)
    {
        const int end = scanForward<Skip::Equal>(row(y), begin, m_width, allBits, m_target);
        std::fill(row(y) + begin, row(y) + end, m_replacement);
        m_left = std::min(m_left, begin);
        m_right = std::max(m_right, end - 1);
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y);
        if (end < m_width)
            consider(y, end);
        return end;
    }

    // Every run of row s.y that touches [s.x1, s.x2] is filled. Its parts beyond that range touch the
    // parent row where nothing was explored yet, so they go back there as segments of their own.
    void explore(const Segment& s)
    {
        const quint32* row = this->row(s.y);
        int x = s.x1;
        if (row[x] == m_target) {
            const int begin = scanBackward<Skip::Equal>(row, 0, x, allBits, m_target);
            if (begin < x)
                push(s.y - s.dy, begin, x - 1, -s.dy);
            if (begin > 0)
                consider(s.y, begin - 1);
            x = fillRun(s, begin) + 1;
        }
        while (x <= s.x2) {
            if (row[x] != m_target) {
                consider(s.y, x++);
                continue;
            }
            x = fillRun(s, x) + 1;
        }
    }

    int fillRun(const Segment& s, int begin)
    {
        const int end = fillFrom(s.y, begin);
        push(s.y + s.dy, begin, end - 1, s.dy);
        if (end - 1 > s.x2)
            push(s.y - s.dy, s.x2 + 1, end - 1, -s.dy);
        return end;
    }

    quint32* m_bits;
    int m_stride;
    int m_width;
    int m_height;
    quint32 m_target;
    quint32 m_replacement;
    RangeEnds m_ends;
    quint32 m_lastLine;
    std::vector<Segment> m_pending;
    std::vector<int> m_candidates;
    int m_left = INT_MAX, m_right = -1, m_top = INT_MAX, m_bottom = -1;
};

// The antialiased fringe of a filled area (see Raster::floodFill), blended in two rings: the pixels
// that touch the area, then those that touch a blended one and lie farther from the area's colour.
// Every new value is worked out from the picture as the exact fill left it, and written at the end.
class FillFringe {
public:
    FillFringe(QImage& image, quint32 area, quint32 fill, Transparency transparency)
        : m_image(image)
        , m_area(area)
        , m_fill(fill)
        , m_premultiplied(transparency == Transparency::WithAlpha)
        , m_ends(area)
    {
    }

    // Blends the fringe, given the pixels that touch the area; gives the rectangle that changed.
    QRect blend(std::vector<int>& touching)
    {
        std::sort(touching.begin(), touching.end());
        touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
        std::vector<Blended> blended;
        std::vector<int> beyond;
        for (const int index : touching) {
            if (!blendInto(index, blended))
                continue;
            for (const int next : neighboursAcrossEdges(index)) {
                const quint32 value = at(next);
                if (value != m_fill && !m_ends.reached(value) && distance(value) > distance(at(index))
                    && !std::binary_search(touching.begin(), touching.end(), next))
                    beyond.push_back(next);
            }
        }
        std::sort(beyond.begin(), beyond.end());
        beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
        for (const int index : beyond)
            blendInto(index, blended);

        QRect changed;
        for (const Blended& pixel : blended) {
            pixelAt(pixel.index) = pixel.value;
            changed |= QRect(pixel.index % width(), pixel.index / width(), 1, 1);
        }
        return changed;
    }

private:
    struct Blended {
        int index;
        quint32 value;
    };

    static int channel(quint32 value, int k) { return int(value >> (8 * k)) & 0xFF; }

    int width() const { return m_image.width(); }
    quint32& pixelAt(int index) const
    {
        return reinterpret_cast<quint32*>(m_image.scanLine(index / width()))[index % width()];
    }
    quint32 at(int index) const { return pixelAt(index); }

    // The squared distance from the area's colour, over all four channels.
    int distance(quint32 value) const
    {
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = channel(value, k) - channel(m_area, k);
            sum += d * d;
        }
        return sum;
    }

    std::vector<int> neighboursAcrossEdges(int index) const
    {
        const int x = index % width();
        const int y = index / width();
        std::vector<int> next;
        if (x > 0)
            next.push_back(index - 1);
        if (x + 1 < width())
            next.push_back(index + 1);
        if (y > 0)
            next.push_back(index - width());
        if (y + 1 < m_image.height())
            next.push_back(index + width());
        return next;
    }

    // The colour farthest from the area's in the 3 x 3 block around the pixel, fill colour left out.
    quint32 lineColourAround(int index) const
    {
        const int x = index % width();
        const int y = index / width();
        quint32 line = m_area;
        int farthest = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, m_image.height() - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width() - 1); ++nx) {
                const quint32 value = at(ny * width() + nx);
                if (value != m_fill && distance(value) > farthest) {
                    farthest = distance(value);
                    line = value;
                }
            }
        }
        return line;
    }

    // Adds the pixel's blended value when it lies on the way from the area's colour to its line's.
    bool blendInto(int index, std::vector<Blended>& blended) const
    {
        const quint32 value = at(index);
        const quint32 line = lineColourAround(index);
        qint64 along = 0; // a times length, a the share of the way from the area's colour to the line's
        qint64 length = 0;
        for (int k = 0; k < 4; ++k) {
            const int toLine = channel(line, k) - channel(m_area, k);
            along += qint64(channel(value, k) - channel(m_area, k)) * toLine;
            length += qint64(toLine) * toLine;
        }
        if (along <= 0 || along >= length)
            return false;
        int result[4];
        for (int k = 0; k < 4; ++k) {
            const qint64 area = channel(m_area, k);
            const qint64 offWay
                = qint64(channel(value, k) - area) * length - along * (channel(line, k) - area);
            if (std::abs(offWay) > qint64(Raster::fringeTolerance) * length)
                return false;
            const qint64 gain = (length - along) * (channel(m_fill, k) - area);
            const qint64 rounded = (gain >= 0 ? gain + length / 2 : gain - length / 2) / length;
            result[k] = std::clamp(int(channel(value, k) + rounded), 0, 0xFF);
        }
        if (m_premultiplied) {
            for (int k = 0; k < 3; ++k)
                result[k] = std::min(result[k], result[3]);
        }
        blended.push_back({ index,
            quint32(result[0]) | quint32(result[1]) << 8 | quint32(result[2]) << 16
                | quint32(result[3]) << 24 });
        return true;
    }

    QImage& m_image;
    quint32 m_area;
    quint32 m_fill;
    bool m_premultiplied;
    RangeEnds m_ends;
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
    SpanFill area(m_image, target, replacement);
    const QRect filled = area.run(x, y);
    markChanged(filled | FillFringe(m_image, target, replacement, m_transparency).blend(area.candidates()));
}

// The fringe's candidates are the pixels of other colours that touch the area across an edge.
void Raster::floodFillClosingGaps(int x, int y, QRgb color, int gap, const QRect& inside)
{
    if (!rect().contains(x, y))
        return;
    const quint32 target = constRow(m_image, y)[x];
    const quint32 replacement = storedValue(color);
    if (target == replacement)
        return;
    const BitMask area = GapClosingFill::area(m_image, target, QPoint(x, y), gap / 2, inside);
    if (!area.any())
        return;
    BitMask touching = area.dilated(1);
    touching.subtract(area);
    touching.subtract(GapClosingFill::pixelsOf(m_image, target, rect()));
    touching.subtract(GapClosingFill::pixelsOf(m_image, replacement, rect()));
    QRect filled;
    std::vector<int> candidates;
    for (int row = 0; row < height(); ++row) {
        quint32* pixels = reinterpret_cast<quint32*>(m_image.scanLine(row));
        for (int i = 0; i < area.wordsPerRow(); ++i) {
            for (quint64 bits = area.row(row)[i]; bits;) {
                const int begin = std::countr_zero(bits);
                const int length = std::countr_one(bits >> begin);
                std::fill(pixels + 64 * i + begin, pixels + 64 * i + begin + length, replacement);
                filled |= QRect(64 * i + begin, row, length, 1);
                bits = length + begin >= 64 ? 0 : bits & (allBits64 << (begin + length));
            }
            for (quint64 bits = touching.row(row)[i]; bits; bits &= bits - 1)
                candidates.push_back(row * width() + 64 * i + std::countr_zero(bits));
        }
    }
    markChanged(filled | FillFringe(m_image, target, replacement, m_transparency).blend(candidates));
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
        Renderer::render(painter, source, transform, smoothing, {}, PaintTarget::Picture);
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
