#pragma once

// The relay's fuzz targets are plain C++ (the relay links no Qt). A broken expectation aborts,
// which libFuzzer reports as a crash and saves the input for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace inkvale::relay::fuzz {

inline void expect(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz expectation broken: %s\n", what);
    std::abort();
}

inline std::string_view input(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

} // namespace inkvale::relay::fuzz
