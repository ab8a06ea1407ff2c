#include "display/TextField.h"

#include "Ink.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::inkBounds;
using test::renderNode;

class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest()
    {
        field->setBoxSize(200, 30);
        field->setPosition(20, 10);
        field->setFont(TextLayout::systemFont(18));
        stage->addChild(field);
        m_change = field->addEventListener(EventType::Change, [this](Event&) { ++changes; });
    }

    QRect ink() const { return inkBounds(renderNode(*field, { 240, 50 })); }

    Clock clock;
    std::shared_ptr<Stage> stage = make<Stage>(clock);
    std::shared_ptr<TextField> field = make<TextField>();
    int changes = 0;
    Subscription m_change;
    const QRect box { 20, 10, 200, 30 };
};

TEST_F(TextFieldTest, CaretShowsOnlyWhileFocused)
{
    EXPECT_TRUE(ink().isNull());
    stage->setFocus(field);
    const QRect caret = ink();
    ASSERT_FALSE(caret.isNull());
    EXPECT_LE(caret.width(), 2);
    EXPECT_NEAR(caret.left(), box.left() + 2, 1); // an empty field reads left to right
    EXPECT_NEAR(caret.center().y(), box.center().y(), 2);
    stage->setFocus(nullptr);
    EXPECT_TRUE(ink().isNull());
}

// The text starts on the side its paragraph starts on, and the caret follows its logical end.
TEST_F(TextFieldTest, TextStandsOnTheSideOfItsDirection)
{
    struct Case {
        QString text;
        TextDirection direction;
    };
    const Case cases[] = {
        { QStringLiteral("abc"), TextDirection::LeftToRight },
        { QString::fromUtf8("مرحبا"), TextDirection::RightToLeft },
        { QString::fromUtf8("12 مرحبا"), TextDirection::RightToLeft }, // the first strong letter decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        field->setText(c.text);
        EXPECT_EQ(field->direction(), c.direction);
        stage->setFocus(nullptr);
        const QRect text = ink();
        stage->setFocus(field);
        const QRect withCaret = ink();
        ASSERT_FALSE(text.isNull());
        if (c.direction == TextDirection::LeftToRight) {
            EXPECT_LT(text.right(), box.center().x());
            EXPECT_GT(withCaret.right(), text.right()); // caret after the last letter
        } else {
            EXPECT_GT(text.left(), box.center().x());
            EXPECT_LT(withCaret.left(), text.left()); // caret left of the last letter
        }
    }
}

// A text longer than the box shifts so that its end, where the caret is, stays in view, and nothing
// is drawn outside the box.
TEST_F(TextFieldTest, LongTextKeepsTheCaretInsideTheBox)
{
    stage->setFocus(field);
    const QString words[]
        = { QStringLiteral("a long line of words "), QString::fromUtf8("كلمات كثيرة جدا ") };
    for (const QString& word : words) {
        field->setText(word.repeated(4));
        const QImage image = renderNode(*field, { 240, 50 });
        EXPECT_TRUE(box.contains(inkBounds(image)));
        const int caretColumn
            = field->direction() == TextDirection::LeftToRight ? box.right() - 2 : box.left() + 2;
        int inkInColumn = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            inkInColumn += qAlpha(image.pixel(caretColumn, y)) > 0;
        EXPECT_GT(inkInColumn, 10);
    }
}

TEST_F(TextFieldTest, UserEditsReportChangesAndProgrammaticOnesDoNot)
{
    field->setText("set");
    EXPECT_EQ(changes, 0);
    field->insertText("!");
    field->keyPress(Stage::Key::Backspace);
    field->keyPress(Stage::Key::Return);
    EXPECT_EQ(field->text(), "set");
    EXPECT_EQ(changes, 2);

    field->setText({});
    field->keyPress(Stage::Key::Backspace); // nothing to remove
    EXPECT_EQ(changes, 2);
}

// The limit never leaves half of a surrogate pair, and input that the limit swallows whole is no edit.
TEST_F(TextFieldTest, LengthLimitCutsWholeCharacters)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    field->setMaxLength(4);
    field->insertText("abc" + smile);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, 1);
    field->insertText("d");
    field->insertText("e");
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_EQ(changes, 2);
    field->setText(smile + smile + smile);
    EXPECT_EQ(field->text(), smile + smile);
}

} // namespace
} // namespace ink
