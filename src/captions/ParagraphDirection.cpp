#include "captions/ParagraphDirection.h"

namespace ink {

bool isRightToLeftLetter(char32_t codePoint)
{
    return (codePoint >= 0x0621 && codePoint <= 0x0625) || (codePoint >= 0x0627 && codePoint <= 0x063A)
        || (codePoint >= 0x0641 && codePoint <= 0x064A);
}

TextDirection paragraphDirection(const QString& text)
{
    // Every letter of the set lies in the Basic Multilingual Plane, so the first UTF-16 unit decides.
    if (text.isEmpty() || isRightToLeftLetter(text.front().unicode()))
        return TextDirection::RightToLeft;
    return TextDirection::LeftToRight;
}

} // namespace ink
