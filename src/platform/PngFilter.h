#pragma once

#include <QByteArray>
#include <QImage>

namespace ink {

// PNG scanlines of an image, filtered row by row: each row is stored with the one of the filters
// up, sub and Paeth whose output bytes, read as signed, have the smallest sum of magnitudes, the
// usual estimate of what deflate will compress best.
class PngFilter {
public:
    // pixels is Indexed8 (stored as its indices), RGB32 (as RGB) or ARGB32 (as RGBA).
    static QByteArray filterRows(const QImage& pixels);

private:
    static int bytesPerPixel(const QImage& pixels);
    static void unpackRow(const QImage& pixels, int y, uchar* out);
};

} // namespace ink
