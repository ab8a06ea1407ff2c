#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// A posted title as the submission dialog allows it: valid UTF-8, no control characters, at most
// 50 UTF-16 code units once the white space at both ends is trimmed; it may be empty.
struct ComicTitle {
    static std::optional<std::string> accept(std::string_view raw);
};

} // namespace inkvale::relay
