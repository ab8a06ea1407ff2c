#include "platform/PngReader.h"

#include <QtEndian>

namespace ink {

namespace {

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
    if (!chunksFit(bytes))
        return Error { Error::Code::BadData,
            QStringLiteral("not a readable PNG: a chunk runs past the end of the data") };
    return PictureReader::decode(bytes, "png", limits);
}

} // namespace ink
