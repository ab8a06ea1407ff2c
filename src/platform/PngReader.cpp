#include "platform/PngReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace ink {

namespace {

Error badData(const QString& why)
{
    return { Error::Code::BadData, QStringLiteral("not a readable PNG: %1").arg(why) };
}

// libpng takes a buffer of a chunk's declared length before it reads the chunk, and touches it, so
// a few bytes that claim a chunk of gigabytes would cost that much memory. Every chunk up to IEND
// must therefore fit in the bytes there are.
bool chunksFit(const QByteArray& bytes)
{
    constexpr qsizetype signatureBytes = 8;
    constexpr qsizetype headerBytes = 8; // length and type, all libpng needs to take the buffer
    constexpr qsizetype framingBytes = 12; // and the checksum
    for (qsizetype at = signatureBytes; at + headerBytes <= bytes.size();) {
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > bytes.size() - at - framingBytes)
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            break;
        at += framingBytes + length;
    }
    return true;
}

} // namespace

Result<QImage> PngReader::decode(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.size() > limits.maxInputBytes)
        return Error { Error::Code::TooLarge,
            QStringLiteral("PNG of %1 bytes is over the limit").arg(bytes.size()) };
    if (!chunksFit(bytes))
        return badData(QStringLiteral("a chunk runs past the end of the data"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(limits.allocationLimitMb);

    const QSize size = reader.size();
    if (!size.isValid())
        return badData(reader.errorString());
    if (size.width() > limits.maxWidth || size.height() > limits.maxHeight)
        return Error { Error::Code::TooLarge,
            QStringLiteral("PNG of %1 x %2 pixels is over the limit").arg(size.width()).arg(size.height()) };
    QImage image;
    if (!reader.read(&image))
        return badData(reader.errorString());
    return image;
}

} // namespace ink
