#pragma once

#include <QPoint>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace ink {

// One bit per pixel of a width x height rectangle, 64 pixels to a word, so that a whole row is
// combined, shifted and grown a word at a time. Bit b of word i in a row is the pixel x = 64 i + b;
// the bits past the width in a row's last word are always clear.
class BitMask {
public:
    BitMask() = default;
    BitMask(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int wordsPerRow() const { return m_words; }
    quint64* row(int y) { return m_bits.data() + qsizetype(y) * m_words; }
    const quint64* row(int y) const { return m_bits.data() + qsizetype(y) * m_words; }

    bool test(int x, int y) const;
    bool test(QPoint p) const { return test(p.x(), p.y()); }
    void set(int x, int y);
    // Sets the pixels left..right of row y, both inside the mask.
    void setSpan(int y, int left, int right);
    bool any() const;
    // The first set pixel in row order, if any.
    std::optional<QPoint> first() const;

    BitMask& operator&=(const BitMask& other);
    BitMask& operator|=(const BitMask& other);
    // Clears the bits that are set in other.
    BitMask& subtract(const BitMask& other);
    // Every bit flipped.
    BitMask inverted() const;

    // The pixels within `radius` (Euclidean, pixel centre to pixel centre) of a set pixel. With
    // outsideSet the pixels beyond the rectangle count as set, so the border grows inwards too.
    BitMask dilated(int radius, bool outsideSet = false) const;
    // The pixels of this mask joined across edges to a pixel of seeds that lies in this mask.
    BitMask reachable(const BitMask& seeds) const;

private:
    void clearPadding(quint64* row) const;

    int m_width = 0;
    int m_height = 0;
    int m_words = 0;
    quint64 m_lastWordMask = 0;
    std::vector<quint64> m_bits;
};

} // namespace ink
