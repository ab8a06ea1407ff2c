#pragma once

#include "HttpTypes.h"
#include "Store.h"

#include <cstdint>
#include <variant>

namespace inkvale::relay {

// Lets a signed request through only when its headers are well-formed, its time is within five
// minutes of ours, its install is known and not banned, its Ed25519 signature covers this method,
// target, time and body, and that signature has not been seen before. Otherwise the refusal to
// answer with.
class SignedRequestCheck {
public:
    // A signature is remembered for as long as its time can pass the clock check.
    static constexpr std::int64_t rememberSeconds = 2 * 5 * 60 + 60;

    static std::variant<Install, HttpResponse> check(
        const HttpRequest& request, Store& store, std::int64_t now);
};

} // namespace inkvale::relay
