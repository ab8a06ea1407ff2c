/*
 * Turns encoded bytes into a QImage through a series of checks that run from cheapest to dearest:
 * the byte count, the size in the header, then the pixels themselves. The first check that fails
 * returns its Error, so an oversized picture costs no decoding.
 */
#include "platform/PictureReader.h"

#include <QBuffer>
#include <QImageReader>

namespace ink {

namespace {

Error badData(const char* format, const QString& why)
{
    return { Error::Code::BadData,
        QStringLiteral("not a readable %1 picture: %2").arg(QLatin1StringView(format), why) };
}

} // namespace

Result<QImage> PictureReader::decode(const QByteArray& bytes, const char* format, const Limits& limits)
{
    if (bytes.size() > limits.maxInputBytes)
        return Error { Error::Code::TooLarge,
            QStringLiteral("picture of %1 bytes is over the limit").arg(bytes.size()) };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // In megabytes: at four bytes a pixel, 8192 x 8192 takes 256 MB, so the default limits just
    // meet.
    reader.setAllocationLimit(limits.allocationLimitMb);

    const QSize size = reader.size();
    if (!size.isValid())
        return badData(format, reader.errorString());
    // Each side is held to its own limit, so 8193 x 10 is refused by default while 8192 x 8192
    // passes.
    if (size.width() > limits.maxWidth || size.height() > limits.maxHeight)
        return Error {
            Error::Code::TooLarge,
            QStringLiteral("picture of %1 x %2 pixels is over the limit").arg(size.width()).arg(size.height())
        };
    if (limits.exactSize && size != *limits.exactSize)
        return Error { Error::Code::BadData,
            QStringLiteral("picture of %1 x %2 pixels where %3 x %4 belong")
                .arg(size.width())
                .arg(size.height())
                .arg(limits.exactSize->width())
                .arg(limits.exactSize->height()) };
    QImage image;
    // A good header says nothing about the pixels: data cut short fails only here.
    if (!reader.read(&image))
        return badData(format, reader.errorString());
    return image;
}

} // namespace ink
