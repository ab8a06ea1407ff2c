/*
 * Parses a header value from left to right: the helpers take a string_view by reference and cut
 * off what they have consumed, so parse() always looks at the next unread character.
 */
#include "HeaderParameters.h"

#include <algorithm>

namespace inkvale::relay {

namespace {

// Changes ASCII letters only, independent of the locale, and leaves UTF-8 bytes alone.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isTokenChar(char c)
{
    constexpr std::string_view extra = "!#$%&'*+-.^_`|~/";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
        || extra.find(c) != std::string_view::npos;
}

void skipSpace(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// Returns an empty string, consuming nothing, when no token starts here; parse() relies on that to
// detect a missing name.
std::string takeToken(std::string_view& text)
{
    std::size_t length = 0;
    while (length < text.size() && isTokenChar(text[length]))
        ++length;
    std::string token(text.substr(0, length));
    text.remove_prefix(length);
    return token;
}

// A control character other than a tab, which a quoted string may not hold even escaped: a CR in a
// name would break the header line it is written back into.
bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// Expects text to begin with the opening quote, hence the start at 1. On success the closing quote
// is consumed too.
std::optional<std::string> takeQuoted(std::string_view& text)
{
    std::string value;
    for (std::size_t at = 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            text.remove_prefix(at + 1);
            return value;
        }
        // Steps to the escaped character, which is then taken literally: \" adds a quote instead
        // of ending the value. A backslash at the very end leaves nothing to escape.
        if (c == '\\' && ++at == text.size())
            return std::nullopt;
        if (isControl(text[at]))
            return std::nullopt;
        value.push_back(text[at]);
    }
    return std::nullopt;
}

} // namespace

bool HeaderParameters::equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<HeaderParameters> HeaderParameters::parse(std::string_view value)
{
    HeaderParameters result;
    skipSpace(value);
    result.token = takeToken(value);
    if (result.token.empty())
        return std::nullopt;
    for (skipSpace(value); !value.empty(); skipSpace(value)) {
        if (value.front() != ';')
            return std::nullopt;
        value.remove_prefix(1);
        skipSpace(value);
        std::string name = takeToken(value);
        // No space is allowed before '=', and a trailing ';' fails here because no name follows
        // it.
        if (name.empty() || value.empty() || value.front() != '=')
            return std::nullopt;
        value.remove_prefix(1);
        // Lower-cased before the insertion, so "Name" and "name" collide and emplace() reports the
        // duplicate.
        std::ranges::transform(name, name.begin(), lower);
        // An unquoted value may be empty: "name=" is stored as an empty string.
        const auto parameter = !value.empty() && value.front() == '"' ? takeQuoted(value) : takeToken(value);
        if (!parameter || !result.parameters.emplace(std::move(name), *parameter).second)
            return std::nullopt;
    }
    return result;
}

} // namespace inkvale::relay
