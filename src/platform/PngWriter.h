#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

namespace ink {

// PNG encoding of our own over libdeflate: 8-bit RGB for an image without an alpha channel,
// 8-bit RGBA (not premultiplied) for one with, every row with the "up" filter, one zlib stream at
// compression level 6 split into IDAT chunks. It is several times faster than Qt's encoder at
// the same size (bench/PngBench.cpp). Safe to call from any thread.
class PngWriter {
public:
    static constexpr int compressionLevel = 6;
    static constexpr qsizetype maxChunkBytes = 1 << 20;

    static Result<QByteArray> encode(const QImage& image);

private:
    static QByteArray filterRows(const QImage& pixels, int channels);
    static void appendChunk(QByteArray& png, const char* type, const char* data, qsizetype size);
};

} // namespace ink
