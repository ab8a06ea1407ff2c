#pragma once

#include <QByteArray>

namespace ink {

// Unpredictable tokens (OAuth nonces, multipart boundaries) drawn from the system's secure source.
class RandomText {
public:
    // bytes random bytes as lower-case hexadecimal, twice as many characters.
    static QByteArray hex(int bytes);
};

} // namespace ink
