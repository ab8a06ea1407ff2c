/*
 * Checks a caption box that breaks text into lines, centres each on the origin and stacks them
 * downwards. Setting the text replaces all lines and starts again at the first baseline, while
 * adding text continues below and leaves the stored text alone. Direction and colour are fixed
 * when lines are laid out, so the order of setting colour and text matters. Two helpers collect
 * the lines and check their layout.
 */
#include "captions/ArabicTextBox.h"

#include "display/TextLine.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

const QString alef = QString(QChar(0x0627));
const QString shortArabic = QString::fromUtf8("مرحبا");
const QString longArabic = QString::fromUtf8("كان يا ما كان في قديم الزمان رجل يرسم القصص المصورة كل يوم");
const QString longLatin = QStringLiteral("once upon a time there was a man who drew comics every day");

// The pointers are not owning: collect them again after setting the text, which replaces the
// children.
std::vector<TextLine*> lines(const ArabicTextBox& box)
{
    std::vector<TextLine*> result;
    for (const NodePtr& child : box.children()) {
        EXPECT_EQ(child->kind(), NodeKind::TextLine);
        result.push_back(static_cast<TextLine*>(child.get()));
    }
    return result;
}

// Each line is centred on the origin on its own, baselines start at 25 and step by 16, no line is
// wider than the box and the lines hold the whole text in order.
void expectLaidOut(const ArabicTextBox& box, const QString& text, double firstBaseline = 25)
{
    QString joined;
    double baseline = firstBaseline;
    for (const TextLine* line : lines(box)) {
        EXPECT_DOUBLE_EQ(line->x(), -line->lineWidth() / 2);
        EXPECT_DOUBLE_EQ(line->y(), baseline);
        EXPECT_LE(line->lineWidth(), box.boxWidth());
        baseline += 16;
        // Joining the lines must give back the exact text, so spaces at a break have to stay in
        // one of the lines.
        joined += line->text();
    }
    EXPECT_EQ(joined, text);
}

TEST(ArabicTextBox, BreaksLinesAtTheBoxWidth)
{
    struct Case {
        const char* name;
        QString text;
        double width;
        size_t minLines;
        size_t maxLines;
    };
    // The last two cases allow a range of line counts. The long word is forty letters with no
    // space, so it must be split inside the word to keep within the width.
    const Case cases[] = {
        { "fits", shortArabic, 200, 1, 1 },
        { "fits Latin", QStringLiteral("abc"), 200, 1, 1 },
        { "Arabic at 200", longArabic, 200, 3, 3 },
        { "Arabic at 400", longArabic, 400, 2, 2 },
        { "Latin at 200", longLatin, 200, 3, 3 },
        { "mixed", longArabic + " abc " + longLatin, 400, 3, 4 },
        { "one long word", QString(40, QChar(0x0628)), 100, 2, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box starts out showing a space, so the counts below also prove that this first line
        // is gone.
        ArabicTextBox box(QStringLiteral(" "), c.width);
        box.setText(c.text);
        EXPECT_GE(box.children().size(), c.minLines);
        EXPECT_LE(box.children().size(), c.maxLines);
        expectLaidOut(box, c.text);
    }
}

// Lines of different widths, each centred on its own, form a block centred on the origin.
TEST(ArabicTextBox, LinesFormABlockCentredOnTheOrigin)
{
    for (const QString& text : { shortArabic, longArabic, longLatin }) {
        ArabicTextBox box(QStringLiteral(" "), 200);
        box.setText(text);
        EXPECT_NEAR(box.bounds(&box).center().x(), 0, 1e-9);
        EXPECT_EQ(lines(box).at(0)->y(), 25);
    }
}

TEST(ArabicTextBox, DirectionComesFromTheFirstCharacterOfEachLayout)
{
    struct Case {
        QString text;
        TextDirection expected;
    };
    // Only the first character counts, even when it is a space, a digit or U+0626, which is an
    // Arabic letter but not one that selects right to left.
    const Case cases[] = {
        { alef + " abc", TextDirection::RightToLeft },
        { " " + alef, TextDirection::LeftToRight },
        { QString(QChar(0x0626)) + shortArabic, TextDirection::LeftToRight },
        { QString(QChar(0x0663)) + shortArabic, TextDirection::LeftToRight },
        { "abc " + longArabic, TextDirection::LeftToRight },
    };
    // One box serves all cases, so a direction left over from the previous text would show up.
    ArabicTextBox box(QStringLiteral(" "), 200);
    for (const Case& c : cases) {
        box.setText(c.text);
        for (const TextLine* line : lines(box))
            EXPECT_EQ(line->direction(), c.expected) << c.text.toStdString();
    }
}

TEST(ArabicTextBox, ConstructionTextIsShownButIsNotTheBoxText)
{
    // A single space still makes one line, unlike an empty string, which makes none.
    ArabicTextBox caption(QStringLiteral(" "), 200);
    EXPECT_EQ(caption.text(), QString());
    EXPECT_EQ(caption.color(), 0);
    ASSERT_EQ(caption.children().size(), 1u);
    EXPECT_EQ(lines(caption)[0]->y(), 25);

    ArabicTextBox title(longArabic, 200);
    EXPECT_EQ(title.text(), QString());
    expectLaidOut(title, longArabic);
}

TEST(ArabicTextBox, AssigningReplacesEveryLineFromTheFirstBaseline)
{
    ArabicTextBox box(QStringLiteral(" "), 200);
    box.setText(longArabic);
    ASSERT_EQ(box.children().size(), 3u);
    box.setText(shortArabic);
    EXPECT_EQ(box.text(), shortArabic);
    ASSERT_EQ(box.children().size(), 1u);
    expectLaidOut(box, shortArabic);

    // Holding the old line keeps it alive, so the new line cannot get the same address and the
    // comparison is meaningful. The old line must also have lost its parent.
    const NodePtr before = box.children().front();
    box.setText(shortArabic); // the same text is laid out again
    ASSERT_EQ(box.children().size(), 1u);
    EXPECT_NE(box.children().front(), before);
    EXPECT_EQ(before->parent(), nullptr);
}

TEST(ArabicTextBox, AddTextAppendsBelowWithoutChangingTheText)
{
    ArabicTextBox box(QStringLiteral(" "), 200);
    box.setText(shortArabic);
    box.addText(longArabic);
    EXPECT_EQ(box.text(), shortArabic);
    const auto shown = lines(box);
    // One line from the set text and three from the added one, with baselines at 25, 41, 57 and
    // 73.
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->y(), 25 + 16 * static_cast<double>(i));
}

TEST(ArabicTextBox, ColourTintsLinesWhenTheyAreLaidOut)
{
    ArabicTextBox box(QStringLiteral(" "), 200);
    box.setColor(0xFF9700);
    EXPECT_EQ(lines(box)[0]->color(), QColor(Qt::black)); // changing the colour alone shows nothing
    box.setText(longArabic);
    for (const TextLine* line : lines(box))
        EXPECT_EQ(line->color(), QColor(0xFF, 0x97, 0x00));

    // Lines already laid out keep their orange; only the line added afterwards is blue.
    box.setColor(0x0000FF);
    for (const TextLine* line : lines(box))
        EXPECT_EQ(line->color(), QColor(0xFF, 0x97, 0x00));
    box.addText(shortArabic);
    EXPECT_EQ(lines(box).back()->color(), QColor(0, 0, 0xFF));
}

TEST(ArabicTextBox, EmptyTextShowsNothing)
{
    ArabicTextBox box(QStringLiteral(" "), 200);
    box.setText(longArabic);
    box.setText(QString());
    EXPECT_TRUE(box.children().empty());
    // With no lines the bounds are null, so nothing of the earlier text remains.
    EXPECT_TRUE(box.bounds(&box).isNull());

    ArabicTextBox empty(QString(), 400);
    EXPECT_TRUE(empty.children().empty());
}

} // namespace
} // namespace ink
