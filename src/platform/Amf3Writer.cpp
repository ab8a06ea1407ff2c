#include "platform/Amf3Writer.h"

#include <QtEndian>
#include <bit>
#include <cmath>

namespace ink {

namespace {

// -0 is whole but has no integer form: it stays a double so that its sign survives.
bool isInteger(double number)
{
    return std::trunc(number) == number && number >= amf3::minInteger && number <= amf3::maxInteger
        && !(number == 0 && std::signbit(number));
}

Error tooLong(const char* what, qsizetype length)
{
    return { Error::Code::TooLarge, QStringLiteral("AMF3 cannot carry %1 of %2").arg(what).arg(length) };
}

} // namespace

Result<QByteArray> Amf3Writer::encode(const Amf3Value& value)
{
    Amf3Writer writer;
    if (const Status written = writer.writeValue(value); !written)
        return written.error();
    return std::move(writer.m_bytes);
}

Status Amf3Writer::writeValue(const Amf3Value& value)
{
    switch (value.type()) {
    case Amf3Value::Type::Undefined:
        writeMarker(amf3::Marker::Undefined);
        return {};
    case Amf3Value::Type::Null:
        writeMarker(amf3::Marker::Null);
        return {};
    case Amf3Value::Type::Boolean:
        writeMarker(*value.asBoolean() ? amf3::Marker::True : amf3::Marker::False);
        return {};
    case Amf3Value::Type::Number:
        writeNumber(*value.asNumber());
        return {};
    case Amf3Value::Type::String:
        writeMarker(amf3::Marker::String);
        return writeString(*value.asString());
    case Amf3Value::Type::Array:
        return writeArray(*value.asArray());
    case Amf3Value::Type::Object:
        return writeObject(*value.asObject());
    }
    Q_UNREACHABLE();
}

void Amf3Writer::writeNumber(double number)
{
    if (isInteger(number)) {
        writeMarker(amf3::Marker::Integer);
        writeU29(std::uint32_t(std::int32_t(number)) & amf3::maxU29);
        return;
    }
    writeMarker(amf3::Marker::Double);
    char bytes[sizeof(double)];
    qToBigEndian(std::bit_cast<quint64>(number), bytes);
    m_bytes.append(bytes, sizeof bytes);
}

// The empty string is never entered in the table nor written as a reference.
Status Amf3Writer::writeString(const QString& string)
{
    if (const auto known = m_stringIndexes.constFind(string); known != m_stringIndexes.cend()) {
        writeU29(*known << 1);
        return {};
    }
    const QByteArray utf8 = string.toUtf8();
    if (const Status counted = writeLength(utf8.size(), "a string"); !counted)
        return counted;
    m_bytes += utf8;
    // An index past what a reference can name is not kept; that string is written whole again.
    if (!utf8.isEmpty() && m_stringIndexes.size() <= qsizetype(amf3::maxLength))
        m_stringIndexes.insert(string, std::uint32_t(m_stringIndexes.size()));
    return {};
}

Status Amf3Writer::writeArray(const Amf3Value::Array& elements)
{
    writeMarker(amf3::Marker::Array);
    if (const Status counted = writeLength(qsizetype(elements.size()), "an array"); !counted)
        return counted;
    writeU29(1); // the associative part: it ends at once, with the empty name
    for (const Amf3Value& element : elements) {
        if (const Status written = writeValue(element); !written)
            return written;
    }
    return {};
}

Status Amf3Writer::writeObject(const Amf3Value::Object& members)
{
    writeMarker(amf3::Marker::Object);
    writeU29(amf3::dynamicInlineTraits);
    writeU29(1); // the empty class name of an anonymous object
    for (const auto& [name, value] : members) {
        if (name.isEmpty())
            return Error { Error::Code::InvalidArgument,
                QStringLiteral("AMF3 cannot carry a member without a name: the empty name ends an object") };
        if (Status written = writeString(name); !written || !(written = writeValue(value)))
            return written;
    }
    writeU29(1); // the empty name that ends the dynamic members
    return {};
}

Status Amf3Writer::writeLength(qsizetype length, const char* what)
{
    if (length > qsizetype(amf3::maxLength))
        return tooLong(what, length);
    writeU29(std::uint32_t(length) << 1 | 1);
    return {};
}

// Seven bits a byte, high bit set while more follow; a fourth byte carries eight.
void Amf3Writer::writeU29(std::uint32_t value)
{
    if (value < 0x80) {
        m_bytes.append(char(value));
    } else if (value < 0x4000) {
        m_bytes.append(char(value >> 7 | 0x80)).append(char(value & 0x7F));
    } else if (value < 0x200000) {
        m_bytes.append(char(value >> 14 | 0x80))
            .append(char((value >> 7 & 0x7F) | 0x80))
            .append(char(value & 0x7F));
    } else {
        m_bytes.append(char(value >> 22 | 0x80))
            .append(char((value >> 15 & 0x7F) | 0x80))
            .append(char((value >> 8 & 0x7F) | 0x80))
            .append(char(value & 0xFF));
    }
}

void Amf3Writer::writeMarker(amf3::Marker marker)
{
    m_bytes.append(char(marker));
}

} // namespace ink
