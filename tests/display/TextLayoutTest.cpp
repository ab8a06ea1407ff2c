/*
 * Checks how a text is split into lines, how wide and tall the lines come out, and where carets
 * stand when scripts mix. One parameterised test walks the lines of several texts in both
 * directions, and the single tests compare layouts that differ in width, font size or direction.
 * Widths and heights are compared by relation, so no test depends on the exact metrics of the
 * installed font.
 */
#include "display/TextLayout.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

const QString arabic = QString::fromUtf8("السلام عليكم ورحمة الله وبركاته");
const QString latin = QStringLiteral("the quick brown fox jumps over the lazy dog");

struct BreakCase {
    const char* name;
    QString text;
    TextDirection direction;
    double width;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BreakCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLayoutBreaking : public ::testing::TestWithParam<BreakCase> { };

// Lines follow each other through the text without gap or overlap and none is wider than the width.
TEST_P(TextLayoutBreaking, LinesCoverTheTextInOrderWithinTheWidth)
{
    const BreakCase& c = GetParam();
    const TextLayout layout(c.text, TextLayout::systemFont(18), c.direction, c.width);
    // A text that fits on one line would pass the loop without testing a break, so the widths of
    // the cases must stay small enough to force one.
    ASSERT_GT(layout.lines().size(), 1u);
    int next = 0;
    for (const TextLayout::Line& line : layout.lines()) {
        // `next` is the end of the line before: lines of 6 and 5 characters must start at 0 and 6
        // and leave it at 11, the size of the text.
        EXPECT_EQ(line.start, next);
        EXPECT_GT(line.length, 0);
        EXPECT_GT(line.width, 0);
        EXPECT_LE(line.width, c.width);
        EXPECT_GT(line.ascent, 0);
        EXPECT_GT(line.descent, 0);
        next = line.start + line.length;
    }
    EXPECT_EQ(next, c.text.size());
}

// The last case has no space to break at, so its 26 letters must be split inside the word to stay
// within 50. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Texts, TextLayoutBreaking,
    ::testing::Values(BreakCase { "ArabicRtl", arabic, TextDirection::RightToLeft, 100 },
        BreakCase { "ArabicLtr", arabic, TextDirection::LeftToRight, 100 },
        BreakCase { "LatinLtr", latin, TextDirection::LeftToRight, 120 },
        BreakCase { "LatinRtl", latin, TextDirection::RightToLeft, 120 },
        BreakCase { "WordWiderThanTheWidth", QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
            TextDirection::LeftToRight, 50 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, UnlimitedWidthKeepsTheWholeTextOnOneLine)
{
    const TextLayout broken(latin, TextLayout::systemFont(18), TextDirection::LeftToRight, 120);
    const TextLayout whole(latin, TextLayout::systemFont(18), TextDirection::LeftToRight);
    ASSERT_EQ(whole.lines().size(), 1u);
    EXPECT_EQ(whole.lines()[0].length, latin.size());
    // Being wider than 360, the line could not have come from a layout that still applied the
    // limit of 120.
    EXPECT_GT(whole.lines()[0].width, 3 * 120);
}

TEST(TextLayout, EmptyTextHasNoLine)
{
    // With no lines at all, a caller must check for emptiness before it takes the first one.
    for (TextDirection direction : { TextDirection::LeftToRight, TextDirection::RightToLeft }) {
        EXPECT_TRUE(TextLayout({}, TextLayout::systemFont(18), direction).lines().empty());
        EXPECT_TRUE(TextLayout({}, TextLayout::systemFont(18), direction, 100).lines().empty());
    }
}

TEST(TextLayout, LargerFontGivesWiderAndTallerLines)
{
    // Without a width both layouts hold the whole text on their first line, so the same characters
    // are compared.
    const TextLayout small(latin, TextLayout::systemFont(18), TextDirection::LeftToRight);
    const TextLayout large(latin, TextLayout::systemFont(25), TextDirection::LeftToRight);
    EXPECT_GT(large.lines()[0].width, small.lines()[0].width);
    EXPECT_GT(large.lines()[0].height(), small.lines()[0].height());
}

// "abc " and then an Arabic word: the paragraph direction decides on which side each run stands,
// while the Arabic run reads right to left in both. Carets inside the runs are compared, since one
// on a run boundary may stand at either run.
TEST(TextLayout, ParagraphDirectionOrdersTheRunsOfMixedText)
{
    const QString mixed = QString::fromUtf8("abc بيت");
    // "abc " fills positions 0 to 3 and the Arabic word starts at 4, so 1 lies between Latin
    // letters, and 5 and 6 both lie inside the word.
    const int inLatin = 1;
    const int inArabic = 5;
    for (TextDirection direction : { TextDirection::LeftToRight, TextDirection::RightToLeft }) {
        const TextLayout layout(mixed, TextLayout::systemFont(18), direction);
        const bool latinOnTheLeft = layout.cursorX(0, inLatin) < layout.cursorX(0, inArabic);
        EXPECT_EQ(latinOnTheLeft, direction == TextDirection::LeftToRight);
        EXPECT_GT(layout.cursorX(0, inArabic), layout.cursorX(0, inArabic + 1));
    }
}

} // namespace
} // namespace ink
