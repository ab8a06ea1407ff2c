/*
 * Builds PNG files for the tests and reads them back. Ordinary pictures are written by libpng,
 * while withText and claimed assemble bytes by hand through chunk, to get files libpng's simple
 * writer would not make. decode checks the whole picture, whereas size reads only the header
 * fields and so also works on a file whose image data does not match its header.
 */
#include "TestPictures.h"

#include <png.h>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace inkvale::relay::test {

std::string TestPictures::png(int width, int height, std::uint8_t seed)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = png_byte((i / 3 % std::size_t(width) + seed) & 0xFF);
    png_alloc_size_t size = 0;
    // A first pass only measures the file; the second writes it into a buffer of that size.
    png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("writing a test PNG");
    bytes.resize(size);
    return bytes;
}

std::string TestPictures::solid(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = 600;
    image.height = 880;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels;
    for (int i = 0; i < 600 * 880; ++i)
        pixels.insert(pixels.end(), { red, green, blue });
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

TestPictures::Pixels TestPictures::decode(const std::string& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    Pixels pixels;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return pixels;
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 600 × 880 in
    // RGB takes 1,584,000 bytes.
    image.format = PNG_FORMAT_RGB;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // Filled in only after a full read, so a failure leaves the size at 0 × 0.
    pixels.width = int(image.width);
    pixels.height = int(image.height);
    return pixels;
}

std::string TestPictures::chunk(const std::string& type, const std::string& data)
{
    std::string bytes;
    const auto length = std::uint32_t(data.size());
    // PNG numbers are big-endian: a length of 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((length >> shift) & 0xFF));
    // The checksum covers the type and the data but not the length.
    const std::string body = type + data;
    bytes += body;
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((crc >> shift) & 0xFF));
    return bytes;
}

std::string TestPictures::withText(const std::string& png, const std::string& secret)
{
    // The IHDR chunk takes 25 bytes: length 4, type 4, data 13 and checksum 4. A shorter input
    // makes substr throw.
    constexpr std::size_t afterHeader = 8 + 25; // signature, IHDR
    // The NUL separates the keyword from the text, and is added as a character because a C string
    // would end at it.
    return png.substr(0, afterHeader) + chunk("tEXt", std::string("Comment") + '\0' + secret)
        + png.substr(afterHeader);
}

std::string TestPictures::claimed(int width, int height)
{
    std::string header;
    for (const int value : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(char((std::uint32_t(value) >> shift) & 0xFF));
    // The explicit length keeps the zero bytes, bringing the header data to 13 bytes.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    const std::string zeros(8 * 1024 * 1024, '\0');
    // compressBound gives the worst case; compress2 then stores the real size, some 8 KB for 8 MiB
    // of zeros, and the string is cut to it.
    uLongf packedSize = compressBound(uLong(zeros.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
        reinterpret_cast<const Bytef*>(zeros.data()), uLong(zeros.size()), 9);
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed)
        + chunk("IEND", "");
}

std::pair<int, int> TestPictures::size(const std::string& png)
{
    // The signature and chunk length fill bytes 0 to 11, the type 12 to 15, the width 16 to 19 and
    // the height 20 to 23.
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0)
        return { 0, 0 };
    auto read = [&](std::size_t at) {
        // The cast to an unsigned byte comes first, since a signed char of 0x80 or more would
        // spread its sign into the higher bytes.
        return int(std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint32_t(std::uint8_t(png[at + 1])) << 16
            | std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint32_t(std::uint8_t(png[at + 3])));
    };
    return { read(16), read(20) };
}

} // namespace inkvale::relay::test
