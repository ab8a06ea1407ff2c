#pragma once

#include "platform/Amf3Value.h"
#include "platform/Result.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace ink {

// Reads bytes that hold exactly one AMF3 value: undefined, null, booleans, integers, doubles,
// strings, arrays and anonymous objects, with references back to earlier strings, objects and
// traits. Arrays must have an empty associative part, since Amf3Value has no place for named
// array members; typed and externalizable objects, XML, dates, byte arrays, vectors and
// dictionaries are refused too. Every failure is a BadData error that says how far it read.
//
// A reference stands for a copy of what it refers to, so the limits on the decoded value count
// every copy: a few bytes of references cannot make a value that is huge or deep to walk. A
// declared length or count is checked against the bytes left before anything is allocated.
class Amf3Reader {
public:
    struct Limits {
        qsizetype maxInputBytes = 4 * 1024 * 1024;
        int maxDepth = 32; // arrays and objects nested in one another
        qsizetype maxValues = 1 << 20;
        qsizetype maxStringBytes = 1 << 20; // of one string, in UTF-8
        qsizetype maxTotalStringBytes = 64 << 20; // of every string value and member name
    };

    static Result<Amf3Value> decode(const QByteArray& bytes, const Limits& limits);
    static Result<Amf3Value> decode(const QByteArray& bytes) { return decode(bytes, Limits {}); }

private:
    // What a part of the decoded value costs against the limits. The height is the number of
    // nested arrays and objects it holds, itself included.
    struct Cost {
        qsizetype values = 0;
        qsizetype stringBytes = 0;
        int height = 0;
    };
    struct StoredString {
        QString text;
        qsizetype bytes = 0;
    };
    struct StoredObject {
        Amf3Value value;
        Cost cost; // of what it holds, not of itself
        bool complete = false;
    };
    struct Opening {
        std::size_t index = 0;
        Cost before;
    };
    struct Traits {
        std::vector<StoredString> sealedNames;
        bool dynamic = false;
    };

    Amf3Reader(const QByteArray& bytes, const Limits& limits);

    Result<Amf3Value> readValue(int depth);
    Result<Amf3Value> readInteger();
    Result<Amf3Value> readDouble();
    Result<StoredString> readString();
    Result<Amf3Value> readArray(int depth);
    Result<Amf3Value> readObject(int depth);
    Result<Traits> readTraits(std::uint32_t header);
    Result<Amf3Value::Object> readMembers(const Traits& traits, int depth);
    Result<Amf3Value> readReference(std::uint32_t index, int depth);
    Result<std::uint32_t> readU29();
    Result<std::uint8_t> readByte();

    Result<Opening> openContainer(int depth);
    void closeContainer(const Opening& opening, const Amf3Value& value, int depth);
    Status checkCount(std::uint32_t count, const char* what) const;
    Status charge(qsizetype values, qsizetype stringBytes);
    Error failure(const QString& why) const;

    const QByteArray& m_bytes;
    const Limits m_limits;
    qsizetype m_at = 0;
    Cost m_spent; // its height: the deepest level reached in the container being read
    std::vector<StoredString> m_strings;
    std::vector<StoredObject> m_objects;
    std::vector<Traits> m_traits;
};

} // namespace ink
