#pragma once

#include "platform/Amf3Format.h"
#include "platform/Amf3Value.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QHash>

namespace ink {

// Writes one Amf3Value as AMF3 bytes, nothing before or after it. A number that is whole and
// within the AMF3 integer range is written as an integer, any other as a double. A non-empty
// string written a second time, as a value or a member name, is written as a reference to the
// first. Objects are anonymous and dynamic, with their traits inline; arrays are dense.
// Fails only for what AMF3 cannot carry: a member with an empty name, a string or an array
// longer than a U29 can count.
class Amf3Writer {
public:
    static Result<QByteArray> encode(const Amf3Value& value);

private:
    Amf3Writer() = default;

    Status writeValue(const Amf3Value& value);
    void writeNumber(double number);
    Status writeString(const QString& string);
    Status writeArray(const Amf3Value::Array& elements);
    Status writeObject(const Amf3Value::Object& members);
    Status writeLength(qsizetype length, const char* what);
    void writeU29(std::uint32_t value);
    void writeMarker(amf3::Marker marker);

    QByteArray m_bytes;
    QHash<QString, std::uint32_t> m_stringIndexes;
};

} // namespace ink
