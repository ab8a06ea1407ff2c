/*
 * Turns a QImage into the bytes of a PNG. encode() brings the image to a 32-bit format, lets
 * indexed() try to reduce it to palette indices, has PngFilter filter whichever form results, and
 * passes that to compress() as one buffer. Only once compression has succeeded is the output
 * built, chunk by chunk through appendChunk(). The functions keep no state between calls, and
 * failures come back as an Error.
 */
#include "platform/PngWriter.h"

#include "platform/PngFilter.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <libdeflate.h>
#include <memory>

namespace ink {

namespace {

// The array also holds the literal's terminating zero, so encode() appends exactly 8 bytes of it.
constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr char colorTypeRgb = 2;
constexpr char colorTypePalette = 3;
constexpr char colorTypeRgba = 6;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// PNG stores integers most significant byte first: 258 becomes 00 00 01 02.
void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToBigEndian(value, field);
    bytes.append(field, 4);
}

// The IHDR data, always 13 bytes: two 4-byte sizes and five single bytes. colorType must agree
// with the pixel layout that was filtered.
QByteArray header(const QImage& image, char colorType)
{
    QByteArray data;
    appendBigEndian(data, quint32(image.width()));
    appendBigEndian(data, quint32(image.height()));
    data.append(char(8)); // bits per channel, or per palette index
    data.append(colorType);
    data.append(3, char(0)); // deflate, adaptive filtering, no interlace
    return data;
}

// The PLTE chunk's RGB triples and the tRNS chunk's alphas of a colour table.
std::pair<QByteArray, QByteArray> paletteChunks(const QList<QRgb>& colours)
{
    QByteArray rgb;
    QByteArray alpha;
    for (const QRgb colour : colours) {
        rgb.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
        alpha.append(char(qAlpha(colour)));
    }
    return { rgb, alpha };
}

// A table of the colours met so far and their indices: open addressing in a table four times
// the largest palette, so that probes stay short.
class ColourIndex {
public:
    // The colour's index, added if new; -1 once there would be more than the palette can hold.
    int indexOf(QRgb colour)
    {
        // The product wraps at 32 bits and its top 10 bits pick one of the 1024 slots; colour 1
        // lands in slot 632. The shift of 22 is tied to the table size, so a change to
        // maxPaletteColours needs a new shift.
        size_t slot = (colour * 2654435761u) >> 22;
        for (;; slot = (slot + 1) % m_slots.size()) {
            if (m_slots[slot].index < 0)
                break;
            if (m_slots[slot].colour == colour)
                return m_slots[slot].index;
        }
        // Checked after the search, so a full palette still answers for colours it knows. With at
        // most 256 of 1024 slots taken, the probing always ends at a free one.
        if (m_colours.size() == PngWriter::maxPaletteColours)
            return -1;
        m_slots[slot] = { colour, int(m_colours.size()) };
        m_colours.append(colour);
        return m_slots[slot].index;
    }
    const QList<QRgb>& colours() const { return m_colours; }

private:
    struct Slot {
        QRgb colour = 0;
        // Marks a free slot. The colour cannot do so, since 0 is a valid one (fully transparent
        // black).
        int index = -1;
    };
    std::array<Slot, 4 * PngWriter::maxPaletteColours> m_slots {};
    QList<QRgb> m_colours;
};

} // namespace

Result<QByteArray> PngWriter::encode(const QImage& image)
{
    if (image.isNull())
        return Error { Error::Code::InvalidArgument, QStringLiteral("cannot encode an empty image") };
    const bool alpha = image.hasAlphaChannel();
    // indexed() and PngFilter read rows as QRgb, and ARGB32 holds the colours not premultiplied,
    // as PNG wants them.
    const QImage colours = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const std::optional<QImage> palette = indexed(colours);
    const Result<QByteArray> stream = compress(PngFilter::filterRows(palette ? *palette : colours));
    if (!stream)
        return stream.error();

    QByteArray png(signature, 8);
    // Signature, IHDR, a full PLTE and tRNS, and IEND come to 1093 bytes; the rest leaves room for
    // 12 bytes of framing per IDAT chunk.
    png.reserve(stream->size() + 2048);
    appendChunk(png, "IHDR",
        header(image,
            palette     ? colorTypePalette
                : alpha ? colorTypeRgba
                        : colorTypeRgb));
    // The PNG standard wants PLTE before tRNS, and both before the first IDAT.
    if (palette) {
        const auto [rgb, alphas] = paletteChunks(palette->colorTable());
        appendChunk(png, "PLTE", rgb);
        if (alpha)
            appendChunk(png, "tRNS", alphas);
    }
    // A stream of 2.5 MiB gives chunks of 1, 1 and 0.5 MiB; mid() cuts the last one short.
    for (qsizetype offset = 0; offset < stream->size(); offset += maxChunkBytes)
        appendChunk(png, "IDAT", stream->mid(offset, maxChunkBytes));
    appendChunk(png, "IEND", {});
    return png;
}

// The image as palette indices, if it has few enough colours. pixels is ARGB32 or RGB32; runs of
// one colour, the most of a drawing, skip the table.
std::optional<QImage> PngWriter::indexed(const QImage& pixels)
{
    QImage indices(pixels.size(), QImage::Format_Indexed8);
    ColourIndex table;
    // Needs at least one pixel, which encode() ensures by refusing null images.
    QRgb previous = pixels.pixel(0, 0);
    int previousIndex = table.indexOf(previous);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        uchar* out = indices.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            if (row[x] != previous) {
                previous = row[x];
                previousIndex = table.indexOf(previous);
                // The 257th colour ends the attempt, and encode() goes on with the 32-bit image.
                if (previousIndex < 0)
                    return std::nullopt;
            }
            out[x] = uchar(previousIndex);
        }
    }
    indices.setColorTable(table.colours());
    return indices;
}

Result<QByteArray> PngWriter::compress(const QByteArray& filtered)
{
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(compressionLevel));
    if (!compressor)
        return Error { Error::Code::WriteFailed, QStringLiteral("out of memory for the compressor") };
    QByteArray stream(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), size_t(filtered.size()))),
        Qt::Uninitialized);
    const size_t streamSize = libdeflate_zlib_compress(compressor.get(), filtered.constData(),
        size_t(filtered.size()), stream.data(), size_t(stream.size()));
    // libdeflate returns 0 when the output does not fit the buffer, which the bound above is meant
    // to rule out.
    if (streamSize == 0)
        return Error { Error::Code::WriteFailed, QStringLiteral("compression failed") };
    stream.truncate(qsizetype(streamSize));
    return stream;
}

// The length field counts the data alone, while the checksum covers type and data. The second CRC
// call continues from the first, which saves joining the two in a buffer.
void PngWriter::appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    appendBigEndian(png, quint32(data.size()));
    png.append(type, 4);
    png.append(data);
    const quint32 typeCrc = libdeflate_crc32(0, type, 4);
    appendBigEndian(png, libdeflate_crc32(typeCrc, data.constData(), size_t(data.size())));
}

} // namespace ink
