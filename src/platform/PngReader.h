#pragma once

#include "platform/PictureReader.h"

namespace ink {

// PNG decoding, bounded as PictureReader bounds it, and with every chunk checked to fit in the
// bytes there are before libpng sees them. Only PNG is accepted, whatever other formats Qt knows.
// Safe to call from any thread.
class PngReader {
public:
    using Limits = PictureReader::Limits;

    static Result<QImage> decode(const QByteArray& bytes, const Limits& limits);
    static Result<QImage> decode(const QByteArray& bytes) { return decode(bytes, Limits {}); }
};

} // namespace ink
