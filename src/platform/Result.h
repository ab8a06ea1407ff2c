#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace ink {

// Why a platform operation failed. The message is for developers (a path, a limit); it never
// holds a secret and is never shown to the user.
struct Error {
    enum class Code {
        InvalidArgument, // a name or path that was refused before anything was touched
        NotFound,
        TooLarge,
        ReadFailed,
        WriteFailed,
        BadData, // bytes that do not decode
    };
    Code code;
    QString message;
};

// The outcome of an operation: a value or an Error. Platform code reports failures this way and
// never throws, so a failure cannot unwind through the event loop.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::move(value))
    {
    }
    Result(Error error)
        : m_state(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// The outcome of an operation that gives nothing back but may fail.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

} // namespace ink
