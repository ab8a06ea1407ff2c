/*
 * Checks that AMF3 values survive being written to bytes and read back, and that bad bytes come
 * back as errors. Values go through Amf3Writer::encode and hand-written hex goes through
 * Amf3Reader::decode, and the two meet in tables that pair a value with its bytes. Both calls
 * return a Result, so tests look at ok() before they touch the value. Much of the format's trouble
 * lies in its reference tables for strings, objects and traits, and in the limits that stop small
 * inputs from growing into huge values.
 */
#include "platform/Amf3Reader.h"
#include "platform/Amf3Value.h"
#include "platform/Amf3Writer.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace ink {

// A failing comparison shows the value's bytes.
void PrintTo(const Amf3Value& value, std::ostream* out)
{
    const Result<QByteArray> bytes = Amf3Writer::encode(value);
    *out << (bytes.ok() ? bytes->toHex(' ').constData() : "(cannot be written)");
}

namespace {

using Array = Amf3Value::Array;
using Object = Amf3Value::Object;

Amf3Value number(double value)
{
    return Amf3Value::number(value);
}

Amf3Value string(const char* text)
{
    return Amf3Value::string(QString::fromUtf8(text));
}

// EXPECT_TRUE is used because the ASSERT macros need a function that returns void. A refused value
// is reported here and comes back as an empty array, so the caller still has something to compare.
QByteArray encoded(const Amf3Value& value)
{
    const Result<QByteArray> bytes = Amf3Writer::encode(value);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : qPrintable(bytes.error().message));
    return bytes.ok() ? *bytes : QByteArray();
}

// Spaces in a hex text are only for the reader's eye.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The shape of a comic's data: flags, caption lists of positions, colours and texts, an empty
// list; with a nested object and the numbers and texts that are hard to carry.
Amf3Value comicData()
{
    // "Hello" is a caption, a member name and a caption again, so strings must be shared between
    // names and values. The last three numbers sit around the edge of the 29-bit signed integer: 1
    // << 28 is one too large and -(1 << 28) - 1 one too small, so both travel as doubles, while
    // -(1 << 28) still fits as an integer.
    return Amf3Value::object({
        { "stripA_panel2", Amf3Value::boolean(true) },
        { "stripA_panel2_texts",
            Amf3Value::array({ number(12.5), number(40), number(0xFF0000), string("Hello"), number(-3),
                number(7.25), number(0), string("") }) },
        { "stripB_panel1", Amf3Value::boolean(true) },
        { "stripB_panel1_texts", Amf3Value::array({}) },
        { "nested",
            Amf3Value::object({ { "Hello",
                Amf3Value::array({ Amf3Value::null(), Amf3Value(), string("Hello"), string("مرحبا 😀"),
                    Amf3Value::object({}) }) } }) },
        { "numbers",
            Amf3Value::array({ number(std::numeric_limits<double>::quiet_NaN()), number(-0.0),
                number(std::numeric_limits<double>::infinity()), number(1e300), number(1 << 28),
                number(-(1 << 28)), number(-(1 << 28) - 1) }) },
    });
}

TEST(Amf3Test, ComicDataRoundTripsAndIsOneObjectWithNothingBefore)
{
    const Amf3Value data = comicData();
    const QByteArray bytes = encoded(data);
    // Must stop the test here on an empty result, as the next line indexes the first byte.
    ASSERT_FALSE(bytes.isEmpty());
    // 0x0A is the object marker; any header or wrapper before the object would show up here.
    EXPECT_EQ(bytes[0], '\x0A');

    const Result<Amf3Value> decoded = Amf3Reader::decode(bytes);
    ASSERT_TRUE(decoded.ok()) << qPrintable(decoded.error().message);
    // This can hold although the data has a NaN, because Amf3Value counts two NaN numbers as
    // equal.
    EXPECT_EQ(*decoded, data);
    const Amf3Value* texts = decoded->member(u"stripA_panel2_texts");
    ASSERT_TRUE(texts && texts->asArray());
    EXPECT_EQ(texts->asArray()->at(2).asNumber(), 0xFF0000);
    EXPECT_EQ(*texts->asArray()->at(3).asString(), "Hello");
    // A missing member is a null pointer, not an Undefined value.
    EXPECT_EQ(decoded->member(u"stripA_panel1"), nullptr);
}

// Bytes worked out by hand from the AMF3 format; each is also read back to its value.
TEST(Amf3Test, ValuesWriteTheseExactBytesAndReadBack)
{
    // Integers carry seven bits a byte with the high bit meaning "more follows", but a fourth byte
    // carries eight: 0x80 becomes 81 00. Lengths and counts are shifted left with the low bit set
    // when the content follows, so the two bytes of "é" give 05 and a list of four gives 09. The
    // 01 after a list's count is the empty name that ends its named part. An object's 0b means
    // inline, with inline traits, dynamic and no sealed members.
    const struct {
        Amf3Value value;
        const char* bytes;
    } cases[] = {
        { Amf3Value(), "00" },
        { Amf3Value::null(), "01" },
        { Amf3Value::boolean(false), "02" },
        { Amf3Value::boolean(true), "03" },
        { number(0), "04 00" },
        { number(0x7F), "04 7f" },
        { number(0x80), "04 81 00" },
        { number(0x3FFF), "04 ff 7f" },
        { number(0x4000), "04 81 80 00" },
        { number(0x1FFFFF), "04 ff ff 7f" },
        { number(0x200000), "04 80 c0 80 00" },
        { number(0xFFFFFFF), "04 bf ff ff ff" },
        { number(-1), "04 ff ff ff ff" },
        { number(-0x10000000), "04 c0 80 80 00" },
        { number(0x10000000), "05 41 b0 00 00 00 00 00 00" },
        { number(-0x10000001), "05 c1 b0 00 00 01 00 00 00" },
        { number(1.5), "05 3f f8 00 00 00 00 00 00" },
        { number(-0.0), "05 80 00 00 00 00 00 00 00" },
        { string(""), "06 01" },
        { string("é"), "06 05 c3 a9" },
        { Amf3Value::array({}), "09 01 01" },
        // The second "ab" is reference 0; the empty string is never entered nor referred to.
        { Amf3Value::array({ string("ab"), string("ab"), string(""), string("") }),
            "09 09 01 06 05 61 62 06 00 06 01 06 01" },
        // Member names share the table with string values.
        { Amf3Value::object({ { "ab", string("ab") }, { "c", Amf3Value::boolean(true) } }),
            "0a 0b 01 05 61 62 06 00 03 63 03 01" },
    };
    for (const auto& [value, bytes] : cases) {
        // Compared as spaced hex text so that a failure prints readable bytes.
        EXPECT_EQ(encoded(value).toHex(' '), hex(bytes).toHex(' '));
        const Result<Amf3Value> decoded = Amf3Reader::decode(hex(bytes));
        ASSERT_TRUE(decoded.ok()) << bytes << ": " << qPrintable(decoded.error().message);
        EXPECT_EQ(*decoded, value) << bytes;
    }
}

// References to earlier objects and traits, sealed members and whole doubles: other writers
// use them, ours does not.
TEST(Amf3Test, ReadsTheFormsOtherWritersUse)
{
    const Amf3Value a1 = Amf3Value::object({ { "a", number(1) } });
    // A reference is an index shifted left with the low bit clear, and a container takes its index
    // before its contents. In the second row the list is 0 and the first object 1, so 0a 02
    // repeats that object. 0a 01 is a new object that reuses traits 0. In 0x13 the part above the
    // four flag bits is 1, one sealed member, whose value follows without its name; 0x1b adds the
    // dynamic flag, so named members follow the sealed ones.
    const struct {
        const char* bytes;
        Amf3Value value;
    } cases[] = {
        { "05 40 00 00 00 00 00 00 00", number(2) },
        { "09 05 01 0a 0b 01 03 61 04 01 01 0a 02", Amf3Value::array({ a1, a1 }) },
        { "09 05 01 09 01 01 09 02", Amf3Value::array({ Amf3Value::array({}), Amf3Value::array({}) }) },
        { "09 05 01 0a 0b 01 03 61 04 01 01 0a 01 00 04 02 01",
            Amf3Value::array({ a1, Amf3Value::object({ { "a", number(2) } }) }) },
        { "0a 13 01 03 61 04 05", Amf3Value::object({ { "a", number(5) } }) },
        { "09 05 01 0a 1b 01 03 61 04 01 03 62 04 02 01 0a 01 04 03 01",
            Amf3Value::array({ Amf3Value::object({ { "a", number(1) }, { "b", number(2) } }),
                Amf3Value::object({ { "a", number(3) } }) }) },
    };
    for (const auto& [bytes, value] : cases) {
        const Result<Amf3Value> decoded = Amf3Reader::decode(hex(bytes));
        ASSERT_TRUE(decoded.ok()) << bytes << ": " << qPrintable(decoded.error().message);
        EXPECT_EQ(*decoded, value) << bytes;
    }
}

// Ten lists of eight, each holding the one before eight times over: a few bytes for a billion
// values.
QByteArray multiplyingReferences()
{
    // The outer list of ten is object 0 and the first list of eight nulls is object 1. The whole
    // input is 185 bytes, yet the last list stands for 8 to the power 10, or 1,073,741,824 nulls.
    QByteArray bytes = hex("09 15 01 09 11 01") + QByteArray(8, '\x01');
    // List number index + 1 is built from eight references to list number index: at index 1 the
    // bytes 09 02 point to object 1. The largest reference, 9 << 1 = 18, still fits in a single
    // byte.
    for (char index = 1; index < 10; ++index) {
        bytes += hex("09 11 01");
        for (int i = 0; i < 8; ++i)
            bytes += QByteArray("\x09") + char(index << 1);
    }
    return bytes;
}

// An empty name marks the end of an object's members, so writing one would cut the object short
// and leave "after" to be read as something else. The bad object sits inside a list to show that
// the error comes out from a nested value.
TEST(Amf3Test, AMemberWithAnEmptyNameCannotBeWritten)
{
    const Result<QByteArray> bytes = Amf3Writer::encode(Amf3Value::array(
        { Amf3Value::object({ { "", Amf3Value::null() }, { "after", Amf3Value::null() } }) }));
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().code, Error::Code::InvalidArgument);
}

TEST(Amf3Test, MalformedInputsGiveErrors)
{
    // The huge counts are the largest their fields hold: 06 ff ff ff ff declares 268,435,455
    // bytes. In the case that nests too deep, object 1 is a list holding an empty list. It is
    // referred to from the third level, so its own two levels reach the fifth, past the limit of
    // 4, though no list is written that deep. In the strings case "abcdef" counts once for its
    // bytes and again for its reference, 12 against a limit of 10.
    const struct {
        const char* what;
        QByteArray bytes;
        // Empty braces keep the default limits; a named field changes that one limit and leaves
        // the others.
        Amf3Reader::Limits limits;
    } cases[] = {
        { "nothing", hex(""), {} },
        { "trailing bytes", hex("01 00"), {} },
        { "a string reference before any string", hex("06 00"), {} },
        { "an object reference before any object", hex("0a 00"), {} },
        { "a traits reference before any traits", hex("0a 01"), {} },
        { "an object that holds itself", hex("0a 0b 01 03 61 0a 00 01"), {} },
        { "an array that holds itself", hex("09 03 01 09 00"), {} },
        { "a string of a huge declared length", hex("06 ff ff ff ff"), {} },
        { "a string longer than the bytes left", hex("06 7f 61"), {} },
        { "an array of a huge declared count", hex("09 ff ff ff ff 01"), {} },
        { "traits of a huge sealed count", hex("0a ff ff ff fb 01"), {} },
        { "an externalizable object", hex("0a 07 01"), {} },
        { "a typed object", hex("0a 0b 03 41 01"), {} },
        { "a sealed member without a name", hex("0a 13 01 01 04 05"), {} },
        { "an array with a named member", hex("09 01 03 61 04 01 01"), {} },
        { "a string that is not UTF-8", hex("06 03 ff"), {} },
        { "an overlong UTF-8 sequence", hex("06 05 c0 80"), {} },
        { "a UTF-16 surrogate in UTF-8", hex("06 07 ed a0 80"), {} },
        { "an XML document", hex("07 01"), {} },
        { "a date", hex("08 01 00 00 00 00 00 00 00 00"), {} },
        { "XML", hex("0b 01"), {} },
        { "a byte array", hex("0c 01"), {} },
        { "a vector of integers", hex("0d 01 00"), {} },
        { "a vector of objects", hex("10 01 00 01"), {} },
        { "a dictionary", hex("11 01 00"), {} },
        { "an unknown marker", hex("12"), {} },
        { "a depth bomb", hex("09 03 01").repeated(100000), {} },
        { "a reference that nests too deep", hex("09 05 01 09 03 01 09 01 01 09 03 01 09 03 01 09 02"),
            { .maxDepth = 4 } },
        { "references that multiply", multiplyingReferences(), {} },
        { "references that multiply strings", hex("09 05 01 06 0d 61 62 63 64 65 66 06 00"),
            { .maxTotalStringBytes = 10 } },
        { "a string over the limit", hex("06 07 61 62 63"), { .maxStringBytes = 2 } },
        { "input over the limit", hex("04 00"), { .maxInputBytes = 1 } },
    };
    for (const auto& [what, bytes, limits] : cases) {
        const Result<Amf3Value> decoded = Amf3Reader::decode(bytes, limits);
        ASSERT_FALSE(decoded.ok()) << what;
        // Breaking a limit gives the same code as malformed bytes, so callers cannot tell the two
        // apart by code.
        EXPECT_EQ(decoded.error().code, Error::Code::BadData) << what;
        EXPECT_FALSE(decoded.error().message.isEmpty()) << what;
    }
}

TEST(Amf3Test, EveryTruncationOfAValidEncodingIsAnError)
{
    // The second encoding adds forms that the writer does not produce: a sealed member, a traits
    // reference (0a 01), string references to "x" (04) and "b" (02), and a reference back to the
    // first object (0a 02). A cut can so fall inside those too.
    const QByteArray encodings[] = {
        encoded(comicData()),
        hex("09 07 01 0a 1b 01 03 61 04 01 03 62 06 03 78 01 0a 01 06 04 02 04 06 01 0a 02"),
    };
    for (const QByteArray& bytes : encodings) {
        ASSERT_TRUE(Amf3Reader::decode(bytes).ok());
        // Starts with no bytes at all and stops one short of the full length, which the line above
        // has shown to be valid.
        for (qsizetype size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(Amf3Reader::decode(bytes.first(size)).ok()) << size << " of " << bytes.size();
    }
}

TEST(Amf3Test, NestingReadsUpToTheDepthLimitAndNoFurther)
{
    const Amf3Reader::Limits limits;
    // Builds lists of one around a null. Only the lists count as levels: nested(1) is 09 03 01 01,
    // and the null inside the deepest allowed list is still read.
    const auto nested = [](int depth) { return hex("09 03 01").repeated(depth) + hex("01"); };
    EXPECT_TRUE(Amf3Reader::decode(nested(limits.maxDepth)).ok());
    EXPECT_FALSE(Amf3Reader::decode(nested(limits.maxDepth + 1)).ok());
}

TEST(Amf3Test, AValueAnswersOnlyForItsOwnType)
{
    // One value of each type, with falsy ones such as false, 0 and "" on purpose: an accessor must
    // report their presence, not their truth. The object has the member "a" so that the member
    // lookup below can succeed for it.
    const Amf3Value values[] = { Amf3Value(), Amf3Value::null(), Amf3Value::boolean(false), number(0),
        string(""), Amf3Value::array({}), Amf3Value::object({ { "a", number(1) } }) };
    for (const Amf3Value& value : values) {
        const Amf3Value::Type type = value.type();
        EXPECT_EQ(value.asBoolean().has_value(), type == Amf3Value::Type::Boolean);
        EXPECT_EQ(value.asNumber().has_value(), type == Amf3Value::Type::Number);
        EXPECT_EQ(value.asString() != nullptr, type == Amf3Value::Type::String);
        EXPECT_EQ(value.asArray() != nullptr, type == Amf3Value::Type::Array);
        EXPECT_EQ(value.asObject() != nullptr, type == Amf3Value::Type::Object);
        EXPECT_EQ(value.member(u"a") != nullptr, type == Amf3Value::Type::Object);
    }
    EXPECT_EQ(Amf3Value().type(), Amf3Value::Type::Undefined);
    // Equality differs from plain double comparison in both directions here: NaN equals NaN, and
    // 0.0 differs from -0.0. The round-trip tests rely on this to notice a lost sign and to accept
    // a kept NaN.
    EXPECT_EQ(
        number(std::numeric_limits<double>::quiet_NaN()), number(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NE(number(0.0), number(-0.0));
}

} // namespace
} // namespace ink
