/*
 * Checks the PNG writer, the reader and the codec that runs them in the background. The writer's
 * files are judged by means other than our reader: Qt decodes them, and a small chunk walker and
 * libdeflate check their structure. The reader is then given those files whole, damaged, cut short
 * or with false sizes. The codec tests wait for its work to end and then send the posted events by
 * hand, as completions are delivered only through the event loop. Random images come from fixed
 * seeds, so that a failure can be repeated.
 */
#include "platform/PngCodec.h"
#include "platform/PngReader.h"
#include "platform/PngWriter.h"
#include "platform/RandomSource.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <set>
#include <sys/resource.h>

namespace ink {
namespace {

// With next() from 0 up to but not including 1, the result runs from 0 to below - 1: 0.5 and 256
// give 128.
int randomInt(RandomSource& random, int below)
{
    return int(random.next() * below);
}

// Noise over a few solid blocks: the blocks give the "up" filter zero rows to find, the noise
// makes every byte matter.
QImage randomImage(RandomSource& random, int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto channel = [&] { return randomInt(random, 256); };
            // C++ does not fix the order in which the four calls run, so the same seed may give
            // different pixels with another compiler. For RGB32 the alpha value is ignored.
            image.setPixel(x, y, qRgba(channel(), channel(), channel(), channel()));
        }
    }
    QPainter painter(&image);
    // Writes the half-transparent colour as it is. The default mode would blend it with the noise
    // beneath, and the blocks would not be solid.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < 3; ++i) {
        // Adding one keeps each block at least a pixel wide and high; what reaches past the edge
        // is clipped by the painter.
        painter.fillRect(randomInt(random, width), randomInt(random, height), randomInt(random, width) + 1,
            randomInt(random, height) + 1, QColor::fromRgba(qRgba(randomInt(random, 256), 0, 255, 128)));
    }
    return image;
}

// Pixels drawn from a set of the given number of random colours.
QImage fewColourImage(RandomSource& random, int width, int height, QImage::Format format, int colours)
{
    // Random colours may repeat, so the image has at most the given number of them, possibly
    // fewer.
    std::vector<QRgb> set;
    for (int i = 0; i < colours; ++i)
        set.push_back(qRgba(randomInt(random, 256), randomInt(random, 256), randomInt(random, 256),
            format == QImage::Format_ARGB32 ? randomInt(random, 256) : 255));
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, set[size_t(randomInt(random, colours))]);
    }
    return image;
}

// What Qt's reader makes of our file, independent of our reader.
QImage decodeWithQt(const QByteArray& png)
{
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

struct Chunk {
    QByteArray type;
    QByteArray data;
};

// Splits the file into its chunks: four bytes of big-endian length, four of type, the data, then
// four of checksum. The walk starts after the 8-byte signature. The header has 13 bytes of data,
// so the second chunk starts at 8 + 12 + 13 = 33. Checksums are skipped, not verified.
std::vector<Chunk> chunks(const QByteArray& png)
{
    std::vector<Chunk> found;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype size = qFromBigEndian<quint32>(png.constData() + at);
        found.push_back({ png.mid(at + 4, 4), png.mid(at + 8, size) });
        at += 12 + size;
    }
    return found;
}

// The image data is one zlib stream that may be split over several chunks at any point, so the
// pieces are joined before inflating. As no pointer for the actual size is passed, libdeflate
// succeeds only if the result fills exactly expectedSize bytes; anything else gives an empty
// array.
QByteArray inflatedImageData(const QByteArray& png, qsizetype expectedSize)
{
    QByteArray stream;
    for (const Chunk& chunk : chunks(png)) {
        if (chunk.type == "IDAT")
            stream += chunk.data;
    }
    QByteArray raw(expectedSize, Qt::Uninitialized);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    const libdeflate_result result = libdeflate_zlib_decompress(
        decompressor, stream.constData(), size_t(stream.size()), raw.data(), size_t(raw.size()), nullptr);
    libdeflate_free_decompressor(decompressor);
    return result == LIBDEFLATE_SUCCESS ? raw : QByteArray();
}

// A PNG whose header claims the given size, with valid checksums and a token of image data.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png = *PngWriter::encode(QImage(1, 1, QImage::Format_RGB32));
    // The width lies after the signature (8), the chunk's length (4) and its type (4), hence at
    // 16; the height follows at 20.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, and is stored
    // right after them at 29. Without the new value a reader could refuse the file for its
    // checksum and never get to the size.
    const quint32 crc = libdeflate_crc32(0, png.constData() + 12, 17);
    qToBigEndian(crc, png.data() + 29);
    return png;
}

// Colour type 3 (palette) for at most 256 colours, else 6 (RGBA) with alpha, 2 (RGB) without.
char expectedColourType(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() <= 256 ? 3 : image.hasAlphaChannel() ? 6 : 2;
}

TEST(PngWriter, QtReadsBackTheSamePixelsForRandomImages)
{
    RandomSource random(20240611);
    const struct {
        QImage::Format format;
        int colours; // 0 for noise over every colour
    } kinds[] = {
        { QImage::Format_RGB32, 0 },
        { QImage::Format_ARGB32, 0 },
        { QImage::Format_RGB32, 5 },
        { QImage::Format_ARGB32, 256 },
    };
    for (int i = 0; i < 80; ++i) {
        // Taking the kinds in turn gives 20 images of each.
        const auto [format, colours] = kinds[i % 4];
        // Sizes run from 1 x 1 to 41 x 23, at most 943 pixels. A noise image can thus fall on
        // either side of 256 colours, which is why the expected colour type is counted from the
        // pixels and not taken from the kind.
        const int width = 1 + randomInt(random, 41);
        const int height = 1 + randomInt(random, 23);
        const QImage image = colours == 0 ? randomImage(random, width, height, format)
                                          : fewColourImage(random, width, height, format, colours);
        SCOPED_TRACE(testing::Message() << "image " << i << ": " << width << " x " << height);

        const Result<QByteArray> png = PngWriter::encode(image);
        ASSERT_TRUE(png.ok());
        const QImage decoded = decodeWithQt(*png);
        ASSERT_FALSE(decoded.isNull());
        // Qt chooses the decoded format by the file, for instance an indexed one for a palette, so
        // both sides are brought to one format before they are compared.
        EXPECT_EQ(
            decoded.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
        // Offset 25 in the file is the header's colour type, and 24, checked next, is its bit
        // depth.
        EXPECT_EQ(png->at(25), expectedColourType(image));
        EXPECT_EQ(png->at(24), 8);
    }
}

TEST(PngWriter, EveryChunkIsWellFormed)
{
    RandomSource random(7);
    const QImage images[] = {
        randomImage(random, 37, 19, QImage::Format_RGB32),
        fewColourImage(random, 37, 19, QImage::Format_ARGB32, 9),
    };
    for (const QImage& image : images) {
        const QByteArray png = *PngWriter::encode(image);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const std::vector<Chunk> all = chunks(png);
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(all.front().type, "IHDR");
        EXPECT_EQ(all.back().type, "IEND");
        qsizetype at = 8;
        for (const Chunk& chunk : all) {
            const QByteArray typeAndData = chunk.type + chunk.data;
            const quint32 crc = libdeflate_crc32(0, typeAndData.constData(), size_t(typeAndData.size()));
            // The checksum follows the chunk's 4-byte length, 4-byte type and data, hence at + 8 +
            // the size of the data.
            EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + at + 8 + chunk.data.size()), crc)
                << chunk.type.data();
            at += 12 + chunk.data.size();
        }
        // The chunks must fill the file to its last byte, with nothing left over after the end
        // chunk.
        EXPECT_EQ(at, png.size());
    }
}

// A ramp across, the same on every row: "sub" makes the first row constant, "up" zeros the rest.
TEST(PngWriter, EachRowTakesTheFilterThatSuitsIt)
{
    // More than 256 colours are needed to keep the writer from using a palette, since the row size
    // below counts three bytes per pixel. From one pixel to the next red grows by 1 and blue falls
    // by 1, also where they wrap at x = 256; only green jumps there, once, by 100.
    QImage ramp(300, 6, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y) {
        for (int x = 0; x < ramp.width(); ++x)
            ramp.setPixel(x, y, qRgb(x % 256, x / 256 * 100, 255 - x % 256)); // 300 colours
    }
    const QByteArray png = *PngWriter::encode(ramp);
    // Each row starts with one byte that names its filter, followed by 300 pixels of three bytes:
    // 901 in all.
    const qsizetype rowBytes = 1 + 300 * 3;
    const QByteArray raw = inflatedImageData(png, rowBytes * 6);
    ASSERT_EQ(raw.size(), rowBytes * 6);
    EXPECT_EQ(raw.at(0), 1) << "sub";
    for (int y = 1; y < 6; ++y)
        EXPECT_EQ(raw.at(y * rowBytes), 2) << "up, row " << y;
}

TEST(PngWriter, LargeImagesSplitTheirDataOverSeveralChunks)
{
    RandomSource random(11);
    // Nearly 2 MB of pixels (700 x 700 x 4), mostly noise that hardly compresses, so the data
    // cannot fit into one chunk.
    const QImage image = randomImage(random, 700, 700, QImage::Format_ARGB32);
    const QByteArray png = *PngWriter::encode(image);
    int idats = 0;
    for (const Chunk& chunk : chunks(png)) {
        idats += chunk.type == "IDAT";
        EXPECT_LE(chunk.data.size(), PngWriter::maxChunkBytes);
    }
    EXPECT_GT(idats, 1);
    EXPECT_EQ(decodeWithQt(png).convertToFormat(QImage::Format_ARGB32), image);
}

TEST(PngWriter, AnEmptyImageIsAnError)
{
    EXPECT_EQ(PngWriter::encode(QImage()).error().code, Error::Code::InvalidArgument);
}

TEST(PngReader, DecodesWhatTheWriterWrote)
{
    RandomSource random(3);
    const QImage image = randomImage(random, 33, 17, QImage::Format_ARGB32);
    const Result<QImage> decoded = PngReader::decode(*PngWriter::encode(image));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->convertToFormat(QImage::Format_ARGB32), image);
}

TEST(PngReader, BadOrTruncatedBytesFailCleanly)
{
    RandomSource random(5);
    const QByteArray good = *PngWriter::encode(randomImage(random, 40, 30, QImage::Format_RGB32));
    QByteArray badHeaderCrc = good;
    // Offset 29 is the first byte of the header's checksum, so the header's values stay right and
    // only the checksum is wrong.
    badHeaderCrc[29] = char(badHeaderCrc[29] ^ 0x55);
    QByteArray badData = good;
    badData[good.size() / 2] = char(badData[good.size() / 2] ^ 0xff);
    QImage jpegSource(8, 8, QImage::Format_RGB32);
    jpegSource.fill(Qt::red);
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegSource.save(&jpegBuffer, "JPG");

    // The cuts fall at telling places: 8 is the end of the signature, 20 lies inside the header
    // chunk, and 33 is just past it, where the image data is still to come.
    const std::pair<const char*, QByteArray> cases[] = {
        { "empty", {} },
        { "text", "not a picture at all" },
        { "signature only", good.left(8) },
        { "header cut", good.left(20) },
        { "header only", good.left(33) },
        { "data cut in half", good.left(good.size() / 2) },
        { "bad header checksum", badHeaderCrc },
        { "damaged image data", badData },
        { "another format", jpeg },
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const Result<QImage> decoded = PngReader::decode(bytes);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().code, Error::Code::BadData);
    }
}

// The most this process has held in memory at once, in megabytes.
long peakResidentMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this value in kilobytes. It is a high-water mark that never falls, so even
    // memory that was freed again at once still shows.
    return usage.ru_maxrss / 1024;
}

// libpng takes a buffer of a chunk's declared length before it reads the chunk: a few bytes that
// claim a chunk of 1.7 GB, wherever it stands, must fail without costing that memory.
TEST(PngReader, AChunkLongerThanTheFileFailsWithoutItsMemory)
{
    const long peakBefore = peakResidentMb();
    const QByteArray good = *PngWriter::encode(QImage(4, 4, QImage::Format_RGB32));
    // The end chunk has no data and so takes exactly 12 bytes.
    const qsizetype iend = good.size() - 12;
    // The length 0x69000000 is 1,761,607,680 bytes. The explicit 8 is needed because the literal
    // holds zero bytes: read as a C string, it would end after its first byte.
    const QByteArray claim("\x69\x00\x00\x00tEXt", 8);
    const std::pair<const char*, QByteArray> cases[] = {
        { "after the header", good.left(33) + claim + good.mid(33) },
        { "before the end", good.left(iend) + claim + good.mid(iend) },
        { "last, with nothing after its type", good.left(iend) + claim },
    };
    for (const auto& [where, bytes] : cases) {
        SCOPED_TRACE(where);
        const Result<QImage> decoded = PngReader::decode(bytes);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().code, Error::Code::BadData);
    }
    // The margin allows for ordinary growth during the test, yet is far below the claimed length,
    // so a buffer of that size, once filled, would show.
    EXPECT_LT(peakResidentMb() - peakBefore, 256);
}

TEST(PngReader, LimitsRefusePicturesTooLargeBeforeDecodingThem)
{
    // The data behind the header is that of a 1 x 1 image, so the expected TooLarge can only come
    // from the claimed size.
    const QByteArray huge = pngClaiming(30000, 30000);
    EXPECT_EQ(PngReader::decode(huge).error().code, Error::Code::TooLarge);

    // Past the dimension check, Qt's allocation limit still refuses the 3.6 GB it would need.
    PngReader::Limits wide;
    wide.maxWidth = wide.maxHeight = 100000;
    EXPECT_FALSE(PngReader::decode(huge, wide).ok());

    const QByteArray big = *PngWriter::encode(QImage(1000, 1000, QImage::Format_ARGB32)); // 4 MB of pixels
    PngReader::Limits tight;
    // The picture needs 1000 x 1000 x 4 bytes, about four times this limit. Decoding the same
    // bytes with the default limits afterwards shows that the limit caused the refusal and not the
    // file.
    tight.allocationLimitMb = 1;
    EXPECT_FALSE(PngReader::decode(big, tight).ok());
    EXPECT_TRUE(PngReader::decode(big).ok());

    PngReader::Limits fewBytes;
    // One byte less than the file has, to test the limit right at its edge.
    fewBytes.maxInputBytes = big.size() - 1;
    EXPECT_EQ(PngReader::decode(big, fewBytes).error().code, Error::Code::TooLarge);
}

TEST(PngCodec, CompletionsArriveLaterOnTheUiThread)
{
    RandomSource random(9);
    const QImage image = randomImage(random, 64, 48, QImage::Format_RGB32);
    PngCodec codec;
    std::optional<Result<QByteArray>> encoded;
    std::optional<Result<QImage>> decoded;
    std::optional<Result<QImage>> failed;
    QThread* encodedOn = nullptr;

    codec.encode(image, [&](Result<QByteArray> png) {
        encodedOn = QThread::currentThread();
        encoded = std::move(png);
        // Started from inside a completion, to show that the codec can be used again there. This
        // decoding begins only when the completion runs, so the test needs a second round of
        // waiting and sending events.
        codec.decode(encoded->value(), [&](Result<QImage> result) { decoded = std::move(result); });
    });
    codec.decode("junk", [&](Result<QImage> result) { failed = std::move(result); });
    codec.waitForDone();
    EXPECT_FALSE(encoded.has_value()); // not before the event loop runs
    EXPECT_FALSE(failed.has_value());

    // Delivers the waiting completions on this thread without running an event loop.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encodedOn, QCoreApplication::instance()->thread());
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->error().code, Error::Code::BadData);

    codec.waitForDone();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->value().convertToFormat(QImage::Format_RGB32), image);
}

TEST(PngCodec, ACompletionNotYetDeliveredIsDroppedWithTheCodec)
{
    bool ran = false;
    {
        // The inner scope destroys the codec while its completion is still undelivered. The flag
        // lives outside, so a completion that ran after all would be noticed when the events are
        // sent.
        PngCodec codec;
        codec.encode(QImage(8, 8, QImage::Format_RGB32), [&](Result<QByteArray>) { ran = true; });
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace ink
