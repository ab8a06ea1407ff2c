/*
 * Builds, reads and compares values kept in one variant, whose alternative is the value's type.
 * The factories pick that alternative explicitly and put arrays and objects behind shared const
 * pointers. The accessors look the alternative up again, handing out strings, arrays and objects
 * as pointers into the stored data, so such a pointer must not outlive the data it came from.
 * Equality checks the alternative first, then recurses through nested contents.
 */
#include "platform/Amf3Value.h"

#include <bit>
#include <cstdint>

namespace ink {

namespace {

// Copies of one value share a pointer, so the address test spares them a full walk. Otherwise the
// vectors are compared in order, each element through operator== below: two objects with the same
// members in a different order are unequal.
template <class T> bool sameContents(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b)
{
    return a == b || *a == *b;
}

} // namespace

Amf3Value::Amf3Value(const Amf3Value& other) = default;
Amf3Value::Amf3Value(Amf3Value&& other) noexcept = default;
Amf3Value& Amf3Value::operator=(const Amf3Value& other) = default;
Amf3Value& Amf3Value::operator=(Amf3Value&& other) noexcept = default;
Amf3Value::~Amf3Value() = default;

Amf3Value Amf3Value::null()
{
    return Amf3Value(std::in_place_type<Null>);
}

Amf3Value Amf3Value::boolean(bool value)
{
    return Amf3Value(std::in_place_type<bool>, value);
}

Amf3Value Amf3Value::number(double value)
{
    return Amf3Value(std::in_place_type<double>, value);
}

Amf3Value Amf3Value::string(QString value)
{
    return Amf3Value(std::in_place_type<QString>, std::move(value));
}

Amf3Value Amf3Value::array(Array elements)
{
    // Even an empty array gets its own allocation, so asArray() gives a pointer to an empty vector
    // for it and not nullptr.
    return Amf3Value(std::in_place_type<SharedArray>, std::make_shared<const Array>(std::move(elements)));
}

Amf3Value Amf3Value::object(Object members)
{
    return Amf3Value(std::in_place_type<SharedObject>, std::make_shared<const Object>(std::move(members)));
}

std::optional<bool> Amf3Value::asBoolean() const
{
    if (const bool* value = std::get_if<bool>(&m_data))
        return *value;
    return std::nullopt;
}

std::optional<double> Amf3Value::asNumber() const
{
    if (const double* value = std::get_if<double>(&m_data))
        return *value;
    return std::nullopt;
}

const QString* Amf3Value::asString() const
{
    return std::get_if<QString>(&m_data);
}

const Amf3Value::Array* Amf3Value::asArray() const
{
    const SharedArray* array = std::get_if<SharedArray>(&m_data);
    return array ? array->get() : nullptr;
}

const Amf3Value::Object* Amf3Value::asObject() const
{
    const SharedObject* object = std::get_if<SharedObject>(&m_data);
    return object ? object->get() : nullptr;
}

// Searches from the front, so with duplicate names the earliest wins. A member that holds
// undefined still gives a non-null pointer, which tells it from an absent one.
const Amf3Value* Amf3Value::member(QStringView name) const
{
    const Object* members = asObject();
    if (!members)
        return nullptr;
    for (const Member& member : *members) {
        if (member.first == name)
            return &member.second;
    }
    return nullptr;
}

bool operator==(const Amf3Value& a, const Amf3Value& b)
{
    if (a.m_data.index() != b.m_data.index())
        return false;
    if (const double* number = std::get_if<double>(&a.m_data))
        return std::bit_cast<std::uint64_t>(*number)
            == std::bit_cast<std::uint64_t>(std::get<double>(b.m_data));
    // The variant's own comparison would compare these pointers by address, and two equal arrays
    // built separately would differ.
    if (const auto* array = std::get_if<Amf3Value::SharedArray>(&a.m_data))
        return sameContents(*array, std::get<Amf3Value::SharedArray>(b.m_data));
    if (const auto* object = std::get_if<Amf3Value::SharedObject>(&a.m_data))
        return sameContents(*object, std::get<Amf3Value::SharedObject>(b.m_data));
    // Only undefined, null, booleans and strings get here.
    return a.m_data == b.m_data;
}

} // namespace ink
