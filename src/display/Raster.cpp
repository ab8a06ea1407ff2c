#include "display/Raster.h"

#include "display/GapClosingFill.h"
#include "display/Node.h"
#include "display/RecentImages.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>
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

    // Ends that no value reaches.
    static RangeEnds none() { return RangeEnds(); }

    bool reached(quint32 value) const
    {
        return hasZeroByte(value | ~m_belowMask) || hasZeroByte(~value | ~m_aboveMask);
    }

private:
    RangeEnds() = default;

    static bool hasZeroByte(quint32 v) { return ((v - 0x01010101u) & ~v & 0x80808080u) != 0; }

    quint32 m_belowMask = 0;
    quint32 m_aboveMask = 0;
};

// The pixels beside an area, across an edge, that may belong to its fringe: those of neither the
// area's value nor the fill's, and no line pixels (as `ends` has them). Most pixels beside an area
// are of its line's colour, so the last one met is passed over at once.
class FringeCandidates {
public:
    FringeCandidates(quint32 area, quint32 fill, const RangeEnds& ends)
        : m_area(area)
        , m_fill(fill)
        , m_ends(ends)
        , m_lastLine(fill)
    {
    }

    // Notes the pixel at `index` (y * width + x) of the value.
    void consider(quint32 value, int index)
    {
        if (value == m_area || value == m_fill || value == m_lastLine)
            return;
        if (m_ends.reached(value))
            m_lastLine = value;
        else
            m_pixels.push_back(index);
    }

    // A value passed over, as the area's and the fill's are.
    quint32 lastLine() const { return m_lastLine; }
    // As y * width + x, some more than once.
    std::vector<int>& pixels() { return m_pixels; }

private:
    quint32 m_area;
    quint32 m_fill;
    RangeEnds m_ends;
    quint32 m_lastLine;
    std::vector<int> m_pixels;
};

// Scanline seed fill (after Heckbert's in Graphics Gems): each pending segment says that a run of the
// row y - dy was filled over [x1, x2] and that row y, which it touches, is still to be explored there.
// Runs are found with the vectorised scans and filled whole, so every pixel is read about once.
//
// On the way it notes the pixels that touch the area across an edge and may belong to its fringe:
// the stops of every run and the pixels of every explored row that are not the area's. Line pixels
// and pixels of the fill colour are passed over, the last line colour met at once.
//
// Its cost grows with the runs it fills, which in a maze of thin corridors are a pixel or two long;
// past a budget of runs it stops, and what it filled so far is handed on (addFilledTo).
class SpanFill {
public:
    SpanFill(QImage& image, quint32 target, quint32 replacement, std::size_t runBudget)
        : m_bits(reinterpret_cast<quint32*>(image.bits()))
        , m_stride(int(image.bytesPerLine() / 4))
        , m_width(image.width())
        , m_height(image.height())
        , m_target(target)
        , m_replacement(replacement)
        , m_candidates(target, replacement, RangeEnds(target))
        , m_budget(runBudget)
    {
        m_pending.reserve(256);
    }

    // Fills from the seed; gives the rectangle that changed, or nothing when it stopped at the budget.
    std::optional<QRect> run(int x, int y)
    {
        const quint32* row = this->row(y);
        const int left = scanBackward<Skip::Equal>(row, 0, x, allBits, m_target);
        if (left > 0)
            consider(y, left - 1);
        const int right = fillFrom(y, left);
        push(y + 1, left, right - 1, 1);
        push(y - 1, left, right - 1, -1);
        while (!m_pending.empty()) {
            if (m_filled.size() > m_budget)
                return std::nullopt;
            const Segment segment = m_pending.back();
            m_pending.pop_back();
            explore(segment);
        }
        return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
    }

    // The pixels that may be the fringe's, as y * width + x, some more than once.
    std::vector<int>& candidates() { return m_candidates.pixels(); }

    // Sets the bits of the pixels filled.
    void addFilledTo(BitMask& mask) const
    {
        for (const Run& filled : m_filled)
            mask.setSpan(filled.y, filled.begin, filled.end);
    }

private:
    struct Segment {
        int y, x1, x2, dy;
    };
    struct Run {
        int y, begin, end;
    };

    quint32* row(int y) const { return m_bits + qsizetype(y) * m_stride; }

    void push(int y, int x1, int x2, int dy)
    {
        if (y >= 0 && y < m_height)
            m_pending.push_back({ y, x1, x2, dy });
    }

    void consider(int y, int x) { m_candidates.consider(row(y)[x], y * m_width + x); }

    // Fills the run of row y that starts at begin, notes the pixel that stops it, gives its end.
    int fillFrom(int y, int begin)
    {
        const int end = scanForward<Skip::Equal>(row(y), begin, m_width, allBits, m_target);
        std::fill(row(y) + begin, row(y) + end, m_replacement);
        m_filled.push_back({ y, begin, end - 1 });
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
    FringeCandidates m_candidates;
    std::size_t m_budget;
    std::vector<Segment> m_pending;
    std::vector<Run> m_filled;
    int m_left = INT_MAX, m_right = -1, m_top = INT_MAX, m_bottom = -1;
};

// Paints an area given as a mask, and notes the pixels beside it across an edge that may belong to
// its fringe: those of neither the area's value nor the fill's, and no line pixels (as `ends` has
// them). A row is worked a word of the mask at a time: whole words of the area are filled, and the
// others go four pixels at a time, each painted or kept and tested as a candidate at once.
class AreaPaint {
public:
    AreaPaint(QImage& image, quint32 area, quint32 fill, const RangeEnds& ends)
        : m_image(image)
        , m_area(area)
        , m_fill(fill)
        , m_candidates(area, fill, ends)
    {
    }

    // Gives the rectangle painted.
    QRect paint(const BitMask& mask)
    {
        const int words = mask.wordsPerRow();
        std::vector<quint64> columns(std::size_t(words), 0);
        int top = INT_MAX, bottom = -1;
        for (int y = 0; y < mask.height(); ++y) {
            quint32* pixels = reinterpret_cast<quint32*>(m_image.scanLine(y));
            const quint64* inside = mask.row(y);
            quint64 any = 0;
            for (int i = 0; i < words; ++i) {
                const quint64 beside = besideBits(mask, y, i);
                if (inside[i] | beside)
                    paintWord(pixels, y, i, inside[i], beside);
                columns[std::size_t(i)] |= inside[i];
                any |= inside[i];
            }
            if (any) {
                top = std::min(top, y);
                bottom = y;
            }
        }
        const auto first = std::find_if(columns.begin(), columns.end(), [](quint64 bits) { return bits; });
        if (first == columns.end())
            return {};
        const auto last = std::find_if(columns.rbegin(), columns.rend(), [](quint64 bits) { return bits; });
        const int left = int(64 * (first - columns.begin()) + std::countr_zero(*first));
        const int right = int(64 * (columns.rend() - last - 1) + std::bit_width(*last) - 1);
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // The pixels that may be the fringe's, as y * width + x.
    std::vector<int>& candidates() { return m_candidates.pixels(); }

private:
    // The pixels of word i of row y outside the area with an area pixel beside them across an edge.
    static quint64 besideBits(const BitMask& mask, int y, int i)
    {
        const int words = mask.wordsPerRow();
        const quint64* row = mask.row(y);
        quint64 near = (row[i] << 1) | (row[i] >> 1);
        if (i > 0)
            near |= row[i - 1] >> 63;
        if (i + 1 < words)
            near |= row[i + 1] << 63;
        if (y > 0)
            near |= mask.row(y - 1)[i];
        if (y + 1 < mask.height())
            near |= mask.row(y + 1)[i];
        const int tail = mask.width() - 64 * i;
        return near & ~row[i] & (tail >= 64 ? allBits64 : (quint64(1) << tail) - 1);
    }

    // The pixels beside the area that are neither of a value passed over nor line pixels go to the
    // candidates after the word is painted; a line colour met on the way only speeds up later words.
    void paintWord(quint32* pixels, int y, int i, quint64 inside, quint64 beside)
    {
        const int begin = 64 * i;
        const int end = std::min(begin + 64, m_image.width());
        if (inside == allBits64) {
            std::fill(pixels + begin, pixels + end, m_fill);
            return;
        }
        quint64 others = 0;
        int x = begin;
#if defined(__SSE2__)
        const __m128i lanes = _mm_setr_epi32(1, 2, 4, 8);
        const __m128i area = _mm_set1_epi32(int(m_area));
        const __m128i fill = _mm_set1_epi32(int(m_fill));
        const __m128i line = _mm_set1_epi32(int(m_candidates.lastLine()));
        for (; x + 4 <= end; x += 4) {
            const int shift = x - begin;
            __m128i* at = reinterpret_cast<__m128i*>(pixels + x);
            const __m128i values = _mm_loadu_si128(at);
            const __m128i painted
                = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(int(inside >> shift) & 0xF), lanes), lanes);
            _mm_storeu_si128(
                at, _mm_or_si128(_mm_and_si128(painted, fill), _mm_andnot_si128(painted, values)));
            const __m128i kept
                = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(values, area), _mm_cmpeq_epi32(values, fill)),
                    _mm_cmpeq_epi32(values, line));
            others |= quint64(~_mm_movemask_ps(_mm_castsi128_ps(kept)) & 0xF) << shift;
        }
#endif
        for (; x < end; ++x) {
            const quint64 bit = quint64(1) << (x - begin);
            if (inside & bit)
                pixels[x] = m_fill;
            others |= bit;
        }
        for (others &= beside; others; others &= others - 1) {
            const int at = begin + std::countr_zero(others);
            m_candidates.consider(pixels[at], y * m_image.width() + at);
        }
    }

    QImage& m_image;
    quint32 m_area;
    quint32 m_fill;
    FringeCandidates m_candidates;
};

// The antialiased fringe of a filled area (see Raster::floodFill), blended in two rings: the pixels
// that touch the area, then those that touch a blended one and lie farther from the area's colour.
// Every new value is worked out from the picture as the exact fill left it, and written at the end.
class FillFringe {
public:
    FillFringe(QImage& image, quint32 area, quint32 fill, Transparency transparency)
        : m_bits(reinterpret_cast<quint32*>(image.bits()))
        , m_stride(int(image.bytesPerLine() / 4))
        , m_width(image.width())
        , m_height(image.height())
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
            const Neighbours neighbours = neighboursAcrossEdges(index);
            for (int n = 0; n < neighbours.count; ++n) {
                const int next = neighbours.index[n];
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

        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (const Blended& pixel : blended) {
            pixelAt(pixel.index) = pixel.value;
            left = std::min(left, pixel.index % m_width);
            right = std::max(right, pixel.index % m_width);
            top = std::min(top, pixel.index / m_width);
            bottom = std::max(bottom, pixel.index / m_width);
        }
        return blended.empty() ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    struct Blended {
        int index;
        quint32 value;
    };
    struct Neighbours {
        int index[4];
        int count = 0;
    };

    static int channel(quint32 value, int k) { return int(value >> (8 * k)) & 0xFF; }

    quint32& pixelAt(int index) const
    {
        return m_bits[qsizetype(index / m_width) * m_stride + index % m_width];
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

    Neighbours neighboursAcrossEdges(int index) const
    {
        const int x = index % m_width;
        const int y = index / m_width;
        Neighbours next;
        if (x > 0)
            next.index[next.count++] = index - 1;
        if (x + 1 < m_width)
            next.index[next.count++] = index + 1;
        if (y > 0)
            next.index[next.count++] = index - m_width;
        if (y + 1 < m_height)
            next.index[next.count++] = index + m_width;
        return next;
    }

    // The colour farthest from the area's in the 3 x 3 block around the pixel, fill colour left out.
    quint32 lineColourAround(int index) const
    {
        const int x = index % m_width;
        const int y = index / m_width;
        quint32 line = m_area;
        int farthest = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, m_height - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, m_width - 1); ++nx) {
                const quint32 value = at(ny * m_width + nx);
                const int away = value == m_fill ? 0 : distance(value);
                if (away > farthest) {
                    farthest = away;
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

    quint32* m_bits;
    int m_stride;
    int m_width;
    int m_height;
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

// Blank pictures of one size and colour share their pixels until one is written, as QImage copies
// on the first write: most panels of a page stay blank, so a page holds one white picture of each
// panel size rather than one a panel, and making a panel touches no pixel. The blanks asked for last
// are kept, within a few megabytes.
struct Blank {
    int width;
    int height;
    QImage::Format format;
    quint32 value;

    friend bool operator==(const Blank&, const Blank&) = default;
};
constexpr qsizetype keptBlankBytes = qsizetype(16) << 20;

} // namespace

Raster::Raster(QImage image, Transparency transparency)
    : m_image(std::move(image))
    , m_transparency(transparency)
{
}

RasterPtr Raster::create(int width, int height, Transparency transparency, QRgb fill)
{
    RasterPtr raster(new Raster(QImage(), transparency));
    if (width > 0 && height > 0 && qint64(width) * height <= maxPixels) {
        thread_local RecentImages<Blank> blanks(keptBlankBytes);
        const Blank blank { width, height, formatOf(transparency), raster->storedValue(fill) };
        raster->m_image = blanks.get(blank, [&blank] {
            QImage image(blank.width, blank.height, blank.format);
            if (!image.isNull())
                image.fill(blank.value);
            return image;
        });
    }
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

namespace {

// Past this many runs the span fill hands over to the fill by run labelling, whose cost is one pass
// over the picture and grows with its runs, not with the turns of the area. About as long as that
// pass takes, so that small areas keep the span fill's speed.
std::size_t spanFillBudget(const QImage& image)
{
    return std::size_t(image.width()) * std::size_t(image.height()) / 256;
}

} // namespace

void Raster::floodFill(int x, int y, QRgb color)
{
    if (!rect().contains(x, y))
        return;
    const quint32 target = constRow(m_image, y)[x];
    const quint32 replacement = storedValue(color);
    if (target == replacement)
        return;
    SpanFill span(m_image, target, replacement, spanFillBudget(m_image));
    if (const std::optional<QRect> filled = span.run(x, y)) {
        markChanged(
            *filled | FillFringe(m_image, target, replacement, m_transparency).blend(span.candidates()));
        return;
    }
    // The area is the seed's component of the pixels still of its value and those filled already.
    BitMask free = GapClosingFill::pixelsOf(m_image, target, rect());
    span.addFilledTo(free);
    BitMask seed(width(), height());
    seed.set(x, y);
    fillArea(free.reachable(seed), target, replacement, true);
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
    if (area.any())
        fillArea(area, target, replacement, false);
}

void Raster::fillArea(const BitMask& area, quint32 target, quint32 replacement, bool linesKept)
{
    AreaPaint paint(m_image, target, replacement, linesKept ? RangeEnds(target) : RangeEnds::none());
    const QRect filled = paint.paint(area);
    markChanged(filled | FillFringe(m_image, target, replacement, m_transparency).blend(paint.candidates()));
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

// A subtree that shows nothing leaves the pixels alone, and untouched they stay shared with any copy
// taken of them (a snapshot), where a painter would first copy them all.
void Raster::draw(const Node& source, const QTransform& transform, Smoothing smoothing)
{
    const QRectF shown = source.bounds(&source);
    if (isNull() || shown.isNull())
        return;
    {
        QPainter painter(&m_image);
        Renderer::render(painter, source, transform, smoothing, {}, PaintTarget::Picture);
    }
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
