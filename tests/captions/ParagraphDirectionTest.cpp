/*
 * Checks the rule that picks a paragraph's direction from its first character alone. The first
 * test scans for the exact set of letters that select right to left; the second runs whole strings
 * through the rule, including neighbours of that set that must not match.
 */
#include "captions/ParagraphDirection.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

TEST(ParagraphDirection, ExactlyTheThirtyFiveLettersAreRightToLeft)
{
    std::vector<char32_t> set;
    // The counter is wider than 16 bits so that it can reach 0x10000 and end the loop.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (isRightToLeftLetter(c))
            set.push_back(c);
    }
    // U+0621 to U+064A is 42 code points, so 35 letters means seven in between are left out.
    // U+0626, U+063B and U+0640 in the cases below are three of them.
    ASSERT_EQ(set.size(), 35u);
    EXPECT_EQ(set.front(), 0x0621u);
    EXPECT_EQ(set.back(), 0x064Au);
}

TEST(ParagraphDirection, FirstCharacterDecides)
{
    struct Case {
        const char* name;
        QString text;
        TextDirection expected;
    };
    const auto ch = [](char16_t c) { return QString(QChar(c)); };
    // Holds both Arabic and Latin letters, so a rule that looked past the first character could
    // give a different answer.
    const QString after = QString::fromUtf8(" مرحبا abc");
    // Empty text has no first character and counts as right to left. The emoji takes two UTF-16
    // units, so its first unit is a surrogate, which is not in the set.
    const Case cases[] = {
        { "empty", QString(), TextDirection::RightToLeft },
        { "hamza", ch(0x0621) + after, TextDirection::RightToLeft },
        { "alef with hamza below", ch(0x0625), TextDirection::RightToLeft },
        { "alef", ch(0x0627) + "abc", TextDirection::RightToLeft },
        { "ghain", ch(0x063A), TextDirection::RightToLeft },
        { "feh", ch(0x0641), TextDirection::RightToLeft },
        { "yeh", ch(0x064A), TextDirection::RightToLeft },
        { "space before alef", " " + ch(0x0627), TextDirection::LeftToRight },
        { "yeh with hamza above", ch(0x0626) + after, TextDirection::LeftToRight },
        { "keheh-like U+063B", ch(0x063B), TextDirection::LeftToRight },
        { "tatweel", ch(0x0640) + after, TextDirection::LeftToRight },
        { "fathatan mark", ch(0x064B), TextDirection::LeftToRight },
        { "Arabic-Indic digit", ch(0x0661) + after, TextDirection::LeftToRight },
        { "Persian peh", ch(0x067E) + after, TextDirection::LeftToRight },
        { "Farsi yeh", ch(0x06CC), TextDirection::LeftToRight },
        { "before the set", ch(0x0620), TextDirection::LeftToRight },
        { "Hebrew alef", ch(0x05D0), TextDirection::LeftToRight },
        { "Latin", "abc" + after, TextDirection::LeftToRight },
        { "digit", "1" + after, TextDirection::LeftToRight },
        { "punctuation", "!" + after, TextDirection::LeftToRight },
        { "emoji", QString::fromUtf8("\xF0\x9F\x98\x80") + after, TextDirection::LeftToRight },
    };
    for (const Case& c : cases)
        EXPECT_EQ(paragraphDirection(c.text), c.expected) << c.name;
}

} // namespace
} // namespace ink
