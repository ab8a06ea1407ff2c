#pragma once

#include <QByteArray>
#include <QString>

namespace ink {

// The percent-encoding OAuth 1.0 signs with (RFC 5849, section 3.6): the unreserved characters
// (letters, digits, '-', '.', '_', '~') stay as they are, every other byte of the UTF-8 text becomes
// '%' and two upper-case hexadecimal digits. Stricter than a URL encoder, which leaves more alone.
class PercentEncoding {
public:
    static QByteArray encode(const QByteArray& utf8);
    static QByteArray encode(const QString& text) { return encode(text.toUtf8()); }
};

} // namespace ink
