/*
 * Encodes text byte by byte, so a character of several UTF-8 bytes becomes several escapes.
 */
#include "platform/PercentEncoding.h"

namespace ink {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

} // namespace

QByteArray PercentEncoding::encode(const QByteArray& utf8)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            out.append(c);
            continue;
        }
        // char may be signed, and a negative value would index outside the digits. Byte 0xC3
        // splits into 12 and 3 and is written %C3.
        const auto byte = static_cast<unsigned char>(c);
        out.append('%');
        out.append(hexDigits[byte >> 4]);
        out.append(hexDigits[byte & 0xF]);
    }
    return out;
}

} // namespace ink
