#pragma once

#include <cstdint>

// The constants of the AMF3 encoding that both Amf3Writer and Amf3Reader follow.
namespace ink::amf3 {

enum class Marker : std::uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUint = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// A U29 holds 29 bits; an integer is a U29 read as two's complement.
constexpr std::uint32_t maxU29 = (1u << 29) - 1;
constexpr std::int32_t minInteger = -(1 << 28);
constexpr std::int32_t maxInteger = (1 << 28) - 1;
// A length, a count or a reference index shares its U29 with a flag bit.
constexpr std::uint32_t maxLength = maxU29 >> 1;

// An object's U29 with its traits inline: anonymous and dynamic, no sealed members.
constexpr std::uint32_t dynamicInlineTraits = 0x0B;

} // namespace ink::amf3
