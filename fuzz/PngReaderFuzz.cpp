// PngReader::decode reads every picture of a comic folder and every picture the community feed
// downloads. The limits are tighter than the defaults so that a header claiming a big picture
// costs little per input; the checks are the same, and both the size and the allocation limit
// can be reached.
#include "FuzzSupport.h"
#include "platform/PngReader.h"
#include "platform/PngWriter.h"

#include <QtEndian>
#include <libdeflate.h>

namespace {

const ink::PngReader::Limits limits {
    .maxInputBytes = 256 * 1024,
    .maxWidth = 1024,
    .maxHeight = 1024,
    .allocationLimitMb = 2,
};

bool withinLimits(const QImage& image)
{
    return !image.isNull() && image.width() <= limits.maxWidth && image.height() <= limits.maxHeight;
}

// A decoded picture goes through our writer and back unchanged, at 8 bits a channel.
bool survivesOurWriter(const QImage& image)
{
    const ink::Result<QByteArray> encoded = ink::PngWriter::encode(image);
    if (!encoded)
        return false;
    const ink::Result<QImage> again = ink::PngReader::decode(*encoded);
    if (!again)
        return false;
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    return again->convertToFormat(format) == image.convertToFormat(format);
}

// Gives every whole chunk the checksum of its type and data.
void fixChecksums(uint8_t* data, size_t size)
{
    for (size_t at = 8; at + 12 <= size;) {
        const size_t length = qFromBigEndian<quint32>(data + at);
        if (length > size - at - 12)
            return;
        qToBigEndian(quint32(libdeflate_crc32(0, data + at + 4, length + 4)), data + at + 8 + length);
        at += 12 + length;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// libpng stops at the first chunk whose checksum is wrong, which is where nearly every mutation
// would leave it; its code is not instrumented, so coverage cannot steer past that. Three
// mutations in four therefore get their checksums made right again and reach the chunk parsers.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 != 0)
        fixChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt reports every libpng complaint, millions of them in a run; they would only fill the log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ink::Result<QImage> image = ink::PngReader::decode(ink::fuzz::inputBytes(data, size), limits);
    if (!image)
        return 0;
    ink::fuzz::expect(withinLimits(*image), "a decoded picture is within the limits");
    ink::fuzz::expect(survivesOurWriter(*image), "a decoded picture survives our writer");
    return 0;
}
