/*
 * Decodes one AMF3 value by recursive descent, with m_at as the only cursor into the bytes.
 * Strings, traits and containers enter three tables in the order they are met, and later
 * references name them by index, so skipping or adding an entry would shift every reference after
 * it. m_spent keeps the running cost in values, string bytes and nesting height. A reference is
 * charged as if its content were spelled out again, which keeps a short input from standing for a
 * huge value. The first failure is handed up through all callers and ends the decoding.
 */
#include "platform/Amf3Reader.h"

#include "platform/Amf3Format.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <bit>

namespace ink {

using amf3::Marker;

Result<Amf3Value> Amf3Reader::decode(const QByteArray& bytes, const Limits& limits)
{
    // Made before the size check because failure() is a member and reports the position, still 0
    // here.
    Amf3Reader reader(bytes, limits);
    if (bytes.size() > limits.maxInputBytes)
        return reader.failure(QStringLiteral("%1 bytes are over the limit").arg(bytes.size()));
    Result<Amf3Value> value = reader.readValue(0);
    // A value that decodes well is still refused unless it uses up the input exactly.
    if (value && reader.m_at != bytes.size())
        return reader.failure(QStringLiteral("more bytes follow the value"));
    return value;
}

Amf3Reader::Amf3Reader(const QByteArray& bytes, const Limits& limits)
    : m_bytes(bytes)
    , m_limits(limits)
{
}

// depth is the number of arrays and objects around this value, 0 at the top.
Result<Amf3Value> Amf3Reader::readValue(int depth)
{
    const Result<std::uint8_t> marker = readByte();
    if (!marker)
        return marker.error();
    // Every value costs one, whatever its type, and a reference pays this too, on top of the
    // content it repeats.
    if (const Status charged = charge(1, 0); !charged)
        return charged.error();
    // There is no default case: a byte outside the enumeration leaves the switch and gets the last
    // failure, while known but unsupported markers get their own.
    switch (Marker(*marker)) {
    case Marker::Undefined:
        return Amf3Value();
    case Marker::Null:
        return Amf3Value::null();
    case Marker::False:
        return Amf3Value::boolean(false);
    case Marker::True:
        return Amf3Value::boolean(true);
    case Marker::Integer:
        return readInteger();
    case Marker::Double:
        return readDouble();
    case Marker::String: {
        Result<StoredString> string = readString();
        if (!string)
            return string.error();
        // Charged here and not in readString(), so that a string fetched by reference costs its
        // full length at each use.
        if (const Status charged = charge(0, string->bytes); !charged)
            return charged.error();
        return Amf3Value::string(std::move(string).value().text);
    }
    case Marker::Array:
        return readArray(depth);
    case Marker::Object:
        return readObject(depth);
    case Marker::XmlDocument:
    case Marker::Date:
    case Marker::Xml:
    case Marker::ByteArray:
    case Marker::VectorInt:
    case Marker::VectorUint:
    case Marker::VectorDouble:
    case Marker::VectorObject:
    case Marker::Dictionary:
        return failure(QStringLiteral("marker 0x%1 is not supported").arg(*marker, 2, 16, QLatin1Char('0')));
    }
    return failure(QStringLiteral("0x%1 is not an AMF3 marker").arg(*marker, 2, 16, QLatin1Char('0')));
}

Result<Amf3Value> Amf3Reader::readInteger()
{
    const Result<std::uint32_t> u29 = readU29();
    if (!u29)
        return u29.error();
    // Subtracting 2^29 when the top bit is set gives two's complement: 0x1FFFFFFF becomes
    // 536870911 - 536870912 = -1, and 0x10000000 becomes -268435456. With the bit clear, sign is 0
    // and the number stays as read.
    const std::int32_t sign = std::int32_t(*u29 >> 28) << 29; // the 29th bit, carried up
    return Amf3Value::number(double(std::int32_t(*u29) - sign));
}

Result<Amf3Value> Amf3Reader::readDouble()
{
    // m_at never passes the end, so the difference cannot be negative.
    if (m_bytes.size() - m_at < qsizetype(sizeof(double)))
        return failure(QStringLiteral("the data ends inside a double"));
    // The most significant byte comes first: 3F F0 followed by six zero bytes is 1.0.
    const quint64 bits = qFromBigEndian<quint64>(m_bytes.constData() + m_at);
    m_at += sizeof(double);
    return Amf3Value::number(std::bit_cast<double>(bits));
}

// Reads a string value or a name. The low bit of the header tells a length from a table index:
// 0x07 means three bytes follow, 0x02 means entry 1 of m_strings.
Result<Amf3Reader::StoredString> Amf3Reader::readString()
{
    const Result<std::uint32_t> header = readU29();
    if (!header)
        return header.error();
    const std::uint32_t lengthOrIndex = *header >> 1;
    if (!(*header & 1)) {
        if (lengthOrIndex >= m_strings.size())
            return failure(
                QStringLiteral("string reference %1 of %2").arg(lengthOrIndex).arg(m_strings.size()));
        return m_strings[lengthOrIndex];
    }
    // Both checks come before decoding, which allocates the text, and the second also keeps
    // sliced() within the input.
    if (qsizetype(lengthOrIndex) > m_limits.maxStringBytes)
        return failure(QStringLiteral("a string of %1 bytes is over the limit").arg(lengthOrIndex));
    if (qsizetype(lengthOrIndex) > m_bytes.size() - m_at)
        return failure(QStringLiteral("a string of %1 bytes runs past the end").arg(lengthOrIndex));
    // Stateless: a byte-order mark is a character like any other, never skipped.
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    StoredString string { utf8.decode(QByteArrayView(m_bytes).sliced(m_at, lengthOrIndex)), lengthOrIndex };
    // The conversion runs while text is being filled, so errors are known only afterwards. m_at
    // has not moved yet, so the failure names the string's start.
    if (utf8.hasError())
        return failure(QStringLiteral("a string is not UTF-8"));
    m_at += lengthOrIndex;
    // The empty string takes no place in the table; storing it would shift the index of every
    // later string.
    if (string.bytes > 0)
        m_strings.push_back(string);
    return string;
}

Result<Amf3Value> Amf3Reader::readArray(int depth)
{
    const Result<std::uint32_t> header = readU29();
    if (!header)
        return header.error();
    if (!(*header & 1))
        return readReference(*header >> 1, depth);
    const std::uint32_t count = *header >> 1;
    if (const Status fits = checkCount(count, "array elements"); !fits)
        return fits.error();
    // Named members precede the counted elements and end at an empty name, so an empty first name
    // means there are none.
    const Result<StoredString> firstName = readString();
    if (!firstName)
        return firstName.error();
    if (firstName->bytes > 0)
        return failure(QStringLiteral("arrays with named members are not supported"));

    const Result<Opening> opening = openContainer(depth);
    if (!opening)
        return opening.error();
    Amf3Value::Array elements;
    elements.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Result<Amf3Value> element = readValue(depth + 1);
        if (!element)
            return element.error();
        elements.push_back(std::move(element).value());
    }
    // One value serves both as the table entry for later references and as the result.
    const Amf3Value array = Amf3Value::array(std::move(elements));
    closeContainer(*opening, array, depth);
    return array;
}

Result<Amf3Value> Amf3Reader::readObject(int depth)
{
    const Result<std::uint32_t> header = readU29();
    if (!header)
        return header.error();
    if (!(*header & 1))
        return readReference(*header >> 1, depth);
    const Result<Traits> traits = readTraits(*header);
    if (!traits)
        return traits.error();

    const Result<Opening> opening = openContainer(depth);
    if (!opening)
        return opening.error();
    Result<Amf3Value::Object> members = readMembers(*traits, depth + 1);
    if (!members)
        return members.error();
    const Amf3Value object = Amf3Value::object(std::move(members).value());
    closeContainer(*opening, object, depth);
    return object;
}

// The bits above the object's inline flag: a traits reference, or traits inline with their
// externalizable and dynamic flags and the count of sealed member names.
Result<Amf3Reader::Traits> Amf3Reader::readTraits(std::uint32_t header)
{
    // 0x0B, binary 1011, is an object with inline traits, dynamic, with no sealed members. 0x23
    // has inline traits, is not dynamic and has two sealed members. 0x01 refers to entry 0 of
    // m_traits.
    if (!(header & 2)) {
        const std::uint32_t index = header >> 2;
        if (index >= m_traits.size())
            return failure(QStringLiteral("traits reference %1 of %2").arg(index).arg(m_traits.size()));
        return m_traits[index];
    }
    if (header & 4)
        return failure(QStringLiteral("externalizable objects are not supported"));
    const std::uint32_t sealedCount = header >> 4;
    if (const Status fits = checkCount(sealedCount, "sealed members"); !fits)
        return fits.error();
    // The class name stands between the header and the sealed names and has to be read even though
    // only an empty one is accepted.
    const Result<StoredString> className = readString();
    if (!className)
        return className.error();
    if (className->bytes > 0)
        return failure(QStringLiteral("typed objects (class %1) are not supported").arg(className->text));

    Traits traits { {}, bool(header & 8) };
    traits.sealedNames.reserve(sealedCount);
    for (std::uint32_t i = 0; i < sealedCount; ++i) {
        Result<StoredString> name = readString();
        if (!name)
            return name.error();
        if (name->bytes == 0)
            return failure(QStringLiteral("a sealed member has no name"));
        traits.sealedNames.push_back(std::move(name).value());
    }
    m_traits.push_back(traits);
    return traits;
}

// The sealed members' values in the order of their names, then name and value pairs up to the
// empty name if the object is dynamic.
Result<Amf3Value::Object> Amf3Reader::readMembers(const Traits& traits, int depth)
{
    Amf3Value::Object members;
    const auto readMember = [&](const StoredString& name) -> Status {
        // Names are charged for each object and not once with the traits, because every object
        // built from shared traits gets its own members.
        if (const Status charged = charge(0, name.bytes); !charged)
            return charged;
        Result<Amf3Value> value = readValue(depth);
        if (!value)
            return value.error();
        // Members are appended as they come, so a repeated name yields a second member and
        // replaces nothing.
        members.emplace_back(name.text, std::move(value).value());
        return {};
    };
    for (const StoredString& name : traits.sealedNames) {
        if (const Status read = readMember(name); !read)
            return read.error();
    }
    if (!traits.dynamic)
        return members;
    // Each pass consumes input, so without an empty name the loop still stops, at the failure for
    // the end of the data.
    for (;;) {
        const Result<StoredString> name = readString();
        if (!name)
            return name.error();
        if (name->bytes == 0)
            return members;
        if (const Status read = readMember(*name); !read)
            return read.error();
    }
}

Result<Amf3Value> Amf3Reader::readReference(std::uint32_t index, int depth)
{
    if (index >= m_objects.size())
        return failure(QStringLiteral("object reference %1 of %2").arg(index).arg(m_objects.size()));
    const StoredObject& stored = m_objects[index];
    // An entry stays incomplete until closeContainer() runs, so this catches a container that
    // refers to itself or to one around it, which would form a cycle.
    if (!stored.complete)
        return failure(QStringLiteral("object reference %1 is to an object that holds it").arg(index));
    // An array holding one flat array has height 2; referred to at depth 3 it reaches level 5,
    // just as if it were written out there.
    if (depth + stored.cost.height > m_limits.maxDepth)
        return failure(QStringLiteral("a reference nests deeper than %1").arg(m_limits.maxDepth));
    if (const Status charged = charge(stored.cost.values, stored.cost.stringBytes); !charged)
        return charged.error();
    // The containers around the reference take their own height from this, so it has to include
    // the levels the reference brings in.
    m_spent.height = std::max(m_spent.height, depth + stored.cost.height);
    return stored.value;
}

// An array or object takes its place in the reference table before what it holds is read.
Result<Amf3Reader::Opening> Amf3Reader::openContainer(int depth)
{
    if (depth >= m_limits.maxDepth)
        return failure(QStringLiteral("arrays and objects nest deeper than %1").arg(m_limits.maxDepth));
    // The snapshot lets closeContainer() tell what this container cost from what was spent before
    // it.
    const Opening opening { m_objects.size(), m_spent };
    m_objects.emplace_back();
    // Height restarts at this container's own level, so that a deeper sibling read earlier does
    // not count towards it.
    m_spent.height = depth + 1;
    return opening;
}

void Amf3Reader::closeContainer(const Opening& opening, const Amf3Value& value, int depth)
{
    // The container's own value was charged before the snapshot, so only its content is counted:
    // an array of three integers holds 3 values, and a reference to it costs 1 + 3 = 4.
    // Subtracting depth makes the height relative, so it can be reused at another level.
    const Cost held { m_spent.values - opening.before.values,
        m_spent.stringBytes - opening.before.stringBytes, m_spent.height - depth };
    m_objects[opening.index] = { value, held, true };
    // Brings back the deepest level reached before, for the container around this one.
    m_spent.height = std::max(opening.before.height, m_spent.height);
}

// Every element or member takes at least one byte, so a count beyond the bytes left is refused
// before anything is allocated for it.
Status Amf3Reader::checkCount(std::uint32_t count, const char* what) const
{
    // With 10 bytes left, a count of 1000 is refused here. The values still allowed bound it too,
    // so the callers' reserve() stays within both limits.
    if (qsizetype(count) > m_bytes.size() - m_at || qsizetype(count) > m_limits.maxValues - m_spent.values)
        return failure(QStringLiteral("%1 %2 cannot fit").arg(count).arg(QLatin1String(what)));
    return {};
}

Status Amf3Reader::charge(qsizetype values, qsizetype stringBytes)
{
    // The totals are raised before they are compared, and reaching a limit exactly is allowed.
    m_spent.values += values;
    m_spent.stringBytes += stringBytes;
    if (m_spent.values > m_limits.maxValues)
        return failure(QStringLiteral("more than %1 values").arg(m_limits.maxValues));
    if (m_spent.stringBytes > m_limits.maxTotalStringBytes)
        return failure(QStringLiteral("more than %1 bytes of strings").arg(m_limits.maxTotalStringBytes));
    return {};
}

// Seven bits a byte while the high bit is set, at most three such bytes; a fourth gives eight.
Result<std::uint32_t> Amf3Reader::readU29()
{
    // 0x81 0x00 gives 1, then 1 << 7 = 128. Four bytes of 0xFF give 21 set bits, shifted by eight
    // and filled up to 2^29 - 1, so the result always fits 29 bits.
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const Result<std::uint8_t> byte = readByte();
        if (!byte)
            return byte.error();
        value = value << 7 | (*byte & 0x7F);
        if (!(*byte & 0x80))
            return value;
    }
    const Result<std::uint8_t> last = readByte();
    if (!last)
        return last.error();
    return value << 8 | *last;
}

Result<std::uint8_t> Amf3Reader::readByte()
{
    if (m_at >= m_bytes.size())
        return failure(QStringLiteral("the data ends too soon"));
    // The cast makes the byte unsigned: 0xFF is 255 even where char is signed.
    return std::uint8_t(m_bytes[m_at++]);
}

Error Amf3Reader::failure(const QString& why) const
{
    // The position is that of the cursor, so for a rejected length or count it lies just after the
    // header that held it.
    return { Error::Code::BadData, QStringLiteral("bad AMF3, read to byte %1: %2").arg(m_at).arg(why) };
}

} // namespace ink
