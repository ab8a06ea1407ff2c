#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>
#include <optional>

namespace ink {

// Picture decoding through Qt's reader in one named format, bounded: the input size, the
// picture's dimensions (read from its header before any pixel is decoded) and the memory Qt may
// allocate for it are all limited, so a hostile or damaged file fails with an error instead of
// exhausting memory. The format is never guessed from the content. Safe to call from any thread.
class PictureReader {
public:
    struct Limits {
        qint64 maxInputBytes = 64 * 1024 * 1024;
        int maxWidth = 8192;
        int maxHeight = 8192;
        int allocationLimitMb = 256;
        // When set, a picture of any other size fails before a pixel is decoded.
        std::optional<QSize> exactSize;
    };

    // format is Qt's name for it: "png", "jpeg".
    static Result<QImage> decode(const QByteArray& bytes, const char* format, const Limits& limits);
};

} // namespace ink
