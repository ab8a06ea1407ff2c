#include "display/TextLine.h"

#include "Ink.h"
#include "display/Stage.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::inkBounds;
using test::renderNode;

const QString arabic = QString::fromUtf8("السلام عليكم ورحمة الله");
const QString latin = QStringLiteral("Hello, comic world");

TEST(TextLine, RectangleSpansTheNaturalWidthAndAscentToDescent)
{
    const TextLine line(latin, 18, TextDirection::LeftToRight);
    const TextLayout layout(latin, TextLayout::systemFont(18), TextDirection::LeftToRight);
    const TextLayout::Line& expected = layout.lines()[0];
    EXPECT_EQ(line.text(), latin);
    EXPECT_EQ(line.lineWidth(), expected.width);
    EXPECT_EQ(line.lineHeight(), expected.ascent + expected.descent);
    EXPECT_EQ(line.contentBounds(), QRectF(0, -expected.ascent, expected.width, expected.height()));
}

TEST(TextLine, LinesOfOneParagraphShowTheirOwnRanges)
{
    auto layout = std::make_shared<const TextLayout>(
        arabic, TextLayout::systemFont(18), TextDirection::RightToLeft, 90);
    ASSERT_GT(layout->lines().size(), 1u);
    QString joined;
    for (int i = 0; i < static_cast<int>(layout->lines().size()); ++i) {
        const TextLine line(layout, i);
        EXPECT_EQ(line.direction(), TextDirection::RightToLeft);
        EXPECT_LE(line.lineWidth(), 90);
        joined += line.text();
    }
    EXPECT_EQ(joined, arabic);
}

TEST(TextLine, EmptyTextShowsNothingAndIsNeverHit)
{
    auto line = make<TextLine>(QString(), 18, TextDirection::RightToLeft);
    EXPECT_TRUE(line->contentBounds().isNull());
    EXPECT_TRUE(line->bounds(nullptr).isNull());
    EXPECT_EQ(line->hitTest({ 0, 0 }), nullptr);
    EXPECT_TRUE(inkBounds(renderNode(*line, { 50, 50 })).isNull());
}

// In both directions the ink starts at the line's origin and stays inside its rectangle, which is
// what lets a caller place a line by its width alone; a broken right-to-left line ends in a space
// that must not push its ink to the right.
TEST(TextLine, InkStartsAtTheOriginAndStaysInTheRectangle)
{
    struct Case {
        QString text;
        TextDirection direction;
    };
    const Case cases[] = {
        { latin, TextDirection::LeftToRight },
        { latin, TextDirection::RightToLeft },
        { arabic, TextDirection::RightToLeft },
        { arabic, TextDirection::LeftToRight },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto layout
            = std::make_shared<const TextLayout>(c.text, TextLayout::systemFont(18), c.direction, 150);
        auto line = make<TextLine>(layout, 0);
        ASSERT_TRUE(line->text().endsWith(' '));
        line->setPosition(20, 40);
        const QRect ink = inkBounds(renderNode(*line, { 300, 100 }));
        const QRectF box = line->bounds(nullptr);
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.left(), box.left(), 3);
        EXPECT_NEAR(ink.right() + 1, box.right(), 3);
        EXPECT_GE(ink.top(), std::floor(box.top()));
        EXPECT_LE(ink.bottom() + 1, std::ceil(box.bottom()));
    }
}

// The tint replaces red, green and blue and keeps each pixel's own opacity: the colour's alpha is
// no part of it, so glyph interiors stay opaque.
TEST(TextLine, TintKeepsTheGlyphsOpacity)
{
    auto line = make<TextLine>(arabic, 18, TextDirection::RightToLeft);
    line->setPosition(5, 30);
    line->setColor(QColor(255, 128, 0, 10));
    EXPECT_EQ(line->color(), QColor(255, 128, 0));
    const QImage image = renderNode(*line, { 250, 50 });
    int inked = 0, maxAlpha = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 32) // faint edges lose precision when unpremultiplied
                continue;
            ++inked;
            maxAlpha = std::max(maxAlpha, qAlpha(pixel));
            EXPECT_NEAR(qRed(pixel), 255, 4);
            EXPECT_NEAR(qGreen(pixel), 128, 4);
            EXPECT_NEAR(qBlue(pixel), 0, 4);
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(maxAlpha, 255);
}

TEST(TextLine, TakesPointerInputByItsRectangle)
{
    Clock clock;
    auto stage = make<Stage>(clock);
    auto holder = make<Node>();
    auto line = make<TextLine>(QStringLiteral("i           i"), 18, TextDirection::LeftToRight);
    holder->addChild(line);
    stage->addChild(holder);
    line->setPosition(100, 100);
    const QRectF box = line->bounds(nullptr);

    EXPECT_EQ(stage->hitTest(box.center()), line); // between the letters, where no ink is
    EXPECT_EQ(stage->hitTest(box.topLeft() + QPointF(0.5, 0.5)), line);
    EXPECT_EQ(stage->hitTest(box.bottomRight() + QPointF(1, 1)), nullptr);
    line->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTest(box.center()), holder);
}

} // namespace
} // namespace ink
