/*
 * Checks a caption that keeps its text on a single line and places it by a divisor of its measured
 * size. Expected positions are computed from the shown line's own metrics, so they do not depend
 * on the font.
 */
#include "captions/ArabicLine.h"

#include "display/TextLine.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

const QString title = QString::fromUtf8("قصة مصورة جميلة جدا عن القط والفأر");

// The reference points into the caption's child, so it is valid only while that caption lives and
// keeps its line.
const TextLine& onlyLine(const ArabicLine& line)
{
    EXPECT_EQ(line.children().size(), 1u);
    return static_cast<const TextLine&>(*line.children().front());
}

TEST(ArabicLine, DivisorPlacesTheLineAgainstItsOrigin)
{
    // Divisor 1 ends the line at the origin, 2 centres it, and -2 starts it half its width to the
    // right.
    for (int divisor : { 1, 2, 3, -2 }) {
        SCOPED_TRACE(divisor);
        const ArabicLine line(title, divisor);
        const TextLine& shown = onlyLine(line);
        EXPECT_EQ(shown.text(), title); // never broken
        EXPECT_DOUBLE_EQ(shown.x(), -shown.lineWidth() / divisor);
        EXPECT_DOUBLE_EQ(shown.y(), (shown.ascent() + shown.descent()) / divisor);
    }
}

TEST(ArabicLine, DefaultsCentreTheLineAtSize25)
{
    const ArabicLine line(title);
    EXPECT_EQ(line.divisor(), 2);
    EXPECT_EQ(line.fontSize(), 25);
    const TextLine& shown = onlyLine(line);
    EXPECT_NEAR(line.bounds(&line).center().x(), 0, 1e-9);
    EXPECT_GT(shown.lineHeight(), onlyLine(ArabicLine(title, 2, 18)).lineHeight());
    EXPECT_EQ(shown.color(), QColor(Qt::black));
    EXPECT_EQ(shown.direction(), TextDirection::RightToLeft);
}

TEST(ArabicLine, ZeroDivisorIsTakenAsOne)
{
    const ArabicLine line(title, 0);
    EXPECT_EQ(line.divisor(), 1);
    EXPECT_DOUBLE_EQ(onlyLine(line).x(), -onlyLine(line).lineWidth());
}

TEST(ArabicLine, ReplacingTheTextLeavesOneLineForIt)
{
    ArabicLine line(title, 1);
    line.setText(QStringLiteral("Cat and mouse"));
    EXPECT_EQ(line.text(), "Cat and mouse");
    const TextLine& shown = onlyLine(line);
    EXPECT_EQ(shown.text(), "Cat and mouse");
    // The direction is chosen again for the new text.
    EXPECT_EQ(shown.direction(), TextDirection::LeftToRight);
    EXPECT_DOUBLE_EQ(shown.x(), -shown.lineWidth());
}

} // namespace
} // namespace ink
