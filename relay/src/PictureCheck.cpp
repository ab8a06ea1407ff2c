/*
 * Decodes an uploaded PNG to raw RGB and encodes those pixels anew, using libpng's simplified API
 * both ways. reencode() passes the pixels from decodeRgb() to encodeRgb(); on failure Outcome::png
 * stays empty and refusal says why. The refusal means something only when png is empty, as it is
 * NotPng after a success too.
 */
#include "PictureCheck.h"

#include "RelayProtocol.h"

#include <png.h>
#include <vector>

namespace inkvale::relay {

namespace protocol = inkvale::relay_protocol;

namespace {

// libpng's simplified reader, released whatever happens.
struct ImageGuard {
    png_image image {};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
};

std::optional<std::vector<png_byte>> decodeRgb(std::string_view bytes, PictureCheck::Refusal& refusal)
{
    ImageGuard guard;
    png_image& image = guard.image;
    // Set up front, so that each failure but the size check reports NotPng.
    refusal = PictureCheck::Refusal::NotPng;
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return std::nullopt;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    if (image.width != png_uint_32(protocol::pictureWidth)
        || image.height != png_uint_32(protocol::pictureHeight)) {
        refusal = PictureCheck::Refusal::WrongSize;
        return std::nullopt;
    }
    // PNG_IMAGE_SIZE depends on the format, so this comes first: 600 × 880 × 3 bytes gives
    // 1,584,000.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const png_color white { 255, 255, 255 };
    if (!png_image_finish_read(&image, &white, pixels.data(), 0, nullptr))
        return std::nullopt;
    return pixels;
}

std::optional<std::string> encodeRgb(const std::vector<png_byte>& pixels)
{
    ImageGuard guard;
    png_image& image = guard.image;
    image.width = protocol::pictureWidth;
    image.height = protocol::pictureHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Encodes once without storing, just to learn the length, then again into a buffer of that
    // length.
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr))
        return std::nullopt;
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr))
        return std::nullopt;
    png.resize(size);
    return png;
}

} // namespace

PictureCheck::Outcome PictureCheck::reencode(std::string_view bytes)
{
    Outcome outcome;
    const auto pixels = decodeRgb(bytes, outcome.refusal);
    if (pixels)
        outcome.png = encodeRgb(*pixels);
    return outcome;
}

} // namespace inkvale::relay
