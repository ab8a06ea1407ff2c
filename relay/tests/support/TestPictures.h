#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace inkvale::relay::test {

// PNG files made for the tests with libpng.
struct TestPictures {
    // An opaque RGB picture of that size, a gradient seeded by `seed` so that posts differ.
    static std::string png(int width = 600, int height = 880, std::uint8_t seed = 0);
    // A 600 × 880 picture of one colour.
    static std::string solid(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // The RGB pixels of a PNG (3 bytes each, rows top down) and its size; empty when unreadable.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgb;
    };
    static Pixels decode(const std::string& png);
    // The same picture with a tEXt chunk after the header, carrying `secret`.
    static std::string withText(const std::string& png, const std::string& secret);
    // A PNG chunk of that type and data, with its length and checksum.
    static std::string chunk(const std::string& type, const std::string& data);
    // A PNG whose header claims that size, with a little image data that inflates a long way: the
    // shape of a decompression bomb.
    static std::string claimed(int width, int height);
    // The picture's size from its header, or 0 × 0.
    static std::pair<int, int> size(const std::string& png);
};

} // namespace inkvale::relay::test
