/*
 * Converts between bytes and padded base64 in the standard alphabet through libsodium; decode
 * returns nothing for text that fails either the alphabet check or the decoder itself.
 */
#include "Base64.h"

#include <sodium.h>

namespace inkvale::relay {

std::string Base64::encode(std::string_view bytes)
{
    // The length macro counts a terminating NUL: 3 bytes become 4 letters, so it gives 5.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
        bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating NUL
    return text;
}

namespace {

// libsodium's decoder takes some bytes above 0x7F for letters, so the alphabet is checked first.
bool inAlphabet(std::string_view text)
{
    const auto padding = text.find('=');
    const std::string_view body = text.substr(0, padding);
    const std::string_view tail
        = padding == std::string_view::npos ? std::string_view() : text.substr(padding);
    for (const char c : body)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
                || c == '/'))
            return false;
    return tail.empty() || tail == "=" || tail == "==";
}

} // namespace

std::optional<std::string> Base64::decode(std::string_view text)
{
    if (!inAlphabet(text))
        return std::nullopt;
    // Room for each whole group of four plus one more: "QQ==" gets 6 bytes, of which the resize
    // keeps 1.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder reports success even when it stops early, so the end is
    // compared too: "QUI==" passes the alphabet check, but decoding stops before the second "="
    // and the text is refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
            text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL)
            != 0
        || end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace inkvale::relay
