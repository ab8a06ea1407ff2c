#include "platform/PngWriter.h"

#include <QtEndian>
#include <algorithm>
#include <libdeflate.h>
#include <memory>

namespace ink {

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr char upFilter = 2;
constexpr char colorTypeRgb = 2;
constexpr char colorTypeRgba = 6;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToBigEndian(value, field);
    bytes.append(field, 4);
}

QByteArray header(const QImage& image, char colorType)
{
    QByteArray data;
    appendBigEndian(data, quint32(image.width()));
    appendBigEndian(data, quint32(image.height()));
    data.append(char(8)); // bits per channel
    data.append(colorType);
    data.append(3, char(0)); // deflate, adaptive filtering, no interlace
    return data;
}

} // namespace

Result<QByteArray> PngWriter::encode(const QImage& image)
{
    if (image.isNull())
        return Error { Error::Code::InvalidArgument, QStringLiteral("cannot encode an empty image") };
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QByteArray filtered = filterRows(pixels, alpha ? 4 : 3);

    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(compressionLevel));
    if (!compressor)
        return Error { Error::Code::WriteFailed, QStringLiteral("out of memory for the compressor") };
    QByteArray stream(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), size_t(filtered.size()))),
        Qt::Uninitialized);
    const size_t streamSize = libdeflate_zlib_compress(compressor.get(), filtered.constData(),
        size_t(filtered.size()), stream.data(), size_t(stream.size()));
    if (streamSize == 0)
        return Error { Error::Code::WriteFailed, QStringLiteral("compression failed") };

    QByteArray png(signature, 8);
    png.reserve(qsizetype(streamSize) + 1024);
    const QByteArray ihdr = header(image, alpha ? colorTypeRgba : colorTypeRgb);
    appendChunk(png, "IHDR", ihdr.constData(), ihdr.size());
    for (qsizetype offset = 0; offset < qsizetype(streamSize); offset += maxChunkBytes)
        appendChunk(png, "IDAT", stream.constData() + offset,
            std::min(maxChunkBytes, qsizetype(streamSize) - offset));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

// Each row is its filter byte and then every byte minus the byte above it (the row above the
// first is zeros), which suits drawings: most of a row repeats the one above.
QByteArray PngWriter::filterRows(const QImage& pixels, int channels)
{
    const qsizetype rowBytes = qsizetype(pixels.width()) * channels;
    QByteArray filtered((rowBytes + 1) * pixels.height(), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(filtered.data());
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* row = pixels.constScanLine(y);
        *out++ = upFilter;
        if (y == 0) {
            std::copy(row, row + rowBytes, out);
        } else {
            const uchar* above = pixels.constScanLine(y - 1);
            for (qsizetype i = 0; i < rowBytes; ++i)
                out[i] = uchar(row[i] - above[i]);
        }
        out += rowBytes;
    }
    return filtered;
}

void PngWriter::appendChunk(QByteArray& png, const char* type, const char* data, qsizetype size)
{
    appendBigEndian(png, quint32(size));
    png.append(type, 4);
    quint32 crc = libdeflate_crc32(0, type, 4);
    if (size > 0) {
        png.append(data, size);
        crc = libdeflate_crc32(crc, data, size_t(size));
    }
    appendBigEndian(png, crc);
}

} // namespace ink
