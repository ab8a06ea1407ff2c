/*
 * Checks a title by decoding it to code points, trimming white space at both ends, then refusing
 * control characters and excess length. The result is cut from the original bytes, so nothing is
 * re-encoded; the byte length kept with each code point makes that possible.
 */
#include "ComicTitle.h"

#include "RelayProtocol.h"

#include <cstdint>
#include <vector>

namespace inkvale::relay {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t bytes;
};

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::vector<CodePoint>> decodeUtf8(std::string_view text)
{
    std::vector<CodePoint> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = std::uint8_t(text[at]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >> 5 == 0x6                 ? 2
            : lead >> 4 == 0xE                 ? 3
            : lead >> 3 == 0x1E                ? 4
                                               : 0;
        if (length == 0 || at + length > text.size())
            return std::nullopt;
        // Strips the length marker from the lead byte. For C3 A9 the mask is 0x7F >> 2 = 0x1F,
        // leaving 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = std::uint8_t(text[at + i]);
            if (next >> 6 != 0x2)
                return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: a smaller value had a shorter encoding. C0 80 decodes to 0,
        // below 0x80, and is refused.
        constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        points.push_back({ value, length });
        at += length;
    }
    return points;
}

bool isSpace(char32_t c)
{
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
        || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::optional<std::string> ComicTitle::accept(std::string_view raw)
{
    const auto points = decodeUtf8(raw);
    if (!points)
        return std::nullopt;
    std::size_t first = 0;
    std::size_t last = points->size();
    while (first < last && isSpace((*points)[first].value))
        ++first;
    while (last > first && isSpace((*points)[last - 1].value))
        --last;
    std::size_t start = 0;
    for (std::size_t i = 0; i < first; ++i)
        start += (*points)[i].bytes;
    std::size_t bytes = 0;
    int units = 0;
    for (std::size_t i = first; i < last; ++i) {
        const char32_t c = (*points)[i].value;
        // Tabs and line breaks do not count as space in isSpace(), so they refuse the title even
        // at its ends.
        if (isControl(c))
            return std::nullopt;
        // Code points past U+FFFF take a surrogate pair in UTF-16, so one such emoji counts as 2.
        units += c > 0xFFFF ? 2 : 1;
        bytes += (*points)[i].bytes;
    }
    if (units > inkvale::relay_protocol::maxTitleUnits)
        return std::nullopt;
    return std::string(raw.substr(start, bytes));
}

} // namespace inkvale::relay
