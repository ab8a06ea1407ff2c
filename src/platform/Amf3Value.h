#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ink {

// One value of the kinds AMF3 can carry that our files use: undefined, null, booleans, numbers,
// strings, dense arrays and anonymous objects (members in order, every member dynamic).
//
// A number is held as a double, which holds every AMF3 integer exactly; the writer decides which
// of the two AMF3 forms it takes. Arrays and objects are immutable once made and shared between
// copies, so a copy costs a reference count whatever it holds.
class Amf3Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Array, Object };
    using Array = std::vector<Amf3Value>;
    using Member = std::pair<QString, Amf3Value>;
    using Object = std::vector<Member>;

    Amf3Value() = default; // undefined
    // Out of line: inlined into a caller that has just made a value, GCC 12 takes the move of
    // its variant for a read of storage that may be uninitialized.
    Amf3Value(const Amf3Value& other);
    Amf3Value(Amf3Value&& other) noexcept;
    Amf3Value& operator=(const Amf3Value& other);
    Amf3Value& operator=(Amf3Value&& other) noexcept;
    ~Amf3Value();

    static Amf3Value null();
    static Amf3Value boolean(bool value);
    static Amf3Value number(double value);
    static Amf3Value string(QString value);
    static Amf3Value array(Array elements);
    static Amf3Value object(Object members);

    Type type() const { return Type(m_data.index()); }

    // Each gives nothing (nullopt or nullptr) when the value is of another type.
    std::optional<bool> asBoolean() const;
    std::optional<double> asNumber() const;
    const QString* asString() const;
    const Array* asArray() const;
    const Object* asObject() const;
    // The first member of that name, for an object that has one.
    const Amf3Value* member(QStringView name) const;

    // Equal values write the same bytes, so numbers compare bit for bit: a NaN equals the same
    // NaN, and 0 differs from -0.
    friend bool operator==(const Amf3Value& a, const Amf3Value& b);

private:
    struct Null {
        friend bool operator==(Null, Null) { return true; }
    };
    using SharedArray = std::shared_ptr<const Array>;
    using SharedObject = std::shared_ptr<const Object>;
    // The order of the alternatives is the order of Type.
    using Data = std::variant<std::monostate, Null, bool, double, QString, SharedArray, SharedObject>;

    template <class T, class... Args>
    explicit Amf3Value(std::in_place_type_t<T> type, Args&&... args)
        : m_data(type, std::forward<Args>(args)...)
    {
    }

    Data m_data;
};

} // namespace ink
