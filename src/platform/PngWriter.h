#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>
#include <optional>

namespace ink {

// PNG encoding of our own over libdeflate. An image of at most 256 colours is stored as a palette
// (with each colour's alpha when the image has an alpha channel); any other as 8-bit RGB without
// an alpha channel, 8-bit RGBA (not premultiplied) with one. Rows are filtered adaptively
// (PngFilter) into one zlib stream split into IDAT chunks. It is several times faster than Qt's
// encoder and no larger on drawings (bench/PngBench.cpp). Safe to call from any thread.
class PngWriter {
public:
    // Level 4: on drawings about 2 % smaller than Qt's default writer, in under a third of its time
    // (level 5 saves another 3 % for 7 % more time, which drops it below three times as fast).
    static constexpr int compressionLevel = 4;
    static constexpr qsizetype maxChunkBytes = 1 << 20;
    static constexpr int maxPaletteColours = 256;

    static Result<QByteArray> encode(const QImage& image);

private:
    static std::optional<QImage> indexed(const QImage& pixels);
    static Result<QByteArray> compress(const QByteArray& filtered);
    static void appendChunk(QByteArray& png, const char* type, const QByteArray& data);
};

} // namespace ink
