#include "platform/PngReader.h"

#include <QBuffer>
#include <QImageReader>

namespace ink {

namespace {

Error badData(const QString& why)
{
    return { Error::Code::BadData, QStringLiteral("not a readable PNG: %1").arg(why) };
}

} // namespace

Result<QImage> PngReader::decode(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.size() > limits.maxInputBytes)
        return Error { Error::Code::TooLarge,
            QStringLiteral("PNG of %1 bytes is over the limit").arg(bytes.size()) };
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
