#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// A posted picture made safe to pass on: it must be a PNG of exactly 600 × 880 whose header says
// so before any pixel is decoded, and that decodes whole; it then comes out as a fresh PNG of its
// RGB pixels (transparency laid on white), so no chunk, text or trailing byte of the original
// survives.
class PictureCheck {
public:
    enum class Refusal { NotPng, WrongSize };
    struct Outcome {
        std::optional<std::string> png;
        Refusal refusal = Refusal::NotPng;
    };

    static Outcome reencode(std::string_view bytes);
};

} // namespace inkvale::relay
