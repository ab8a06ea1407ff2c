#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

namespace ink {

// PNG decoding through Qt's reader, bounded: the input size, the picture's dimensions (read from
// its header before any pixel is decoded) and the memory Qt may allocate for it are all limited,
// so a hostile or damaged file fails with an error instead of exhausting memory. Only PNG is
// accepted, whatever other formats Qt knows. Safe to call from any thread.
class PngReader {
public:
    struct Limits {
        qint64 maxInputBytes = 64 * 1024 * 1024;
        int maxWidth = 8192;
        int maxHeight = 8192;
        int allocationLimitMb = 256;
    };

    static Result<QImage> decode(const QByteArray& bytes, const Limits& limits);
    static Result<QImage> decode(const QByteArray& bytes) { return decode(bytes, Limits {}); }
};

} // namespace ink
