#pragma once

#include "display/TextLayout.h"

#include <QString>

namespace ink {

// Whether the code point is one of the 35 Arabic letters that make a paragraph right to left:
// U+0621 to U+0625, U+0627 to U+063A and U+0641 to U+064A.
bool isRightToLeftLetter(char32_t codePoint);

// The paragraph direction of a caption or title: right to left when the first character is one of
// those letters, left to right for any other first character however much Arabic follows. The empty
// text counts as right to left.
TextDirection paragraphDirection(const QString& text);

} // namespace ink
