#include "display/TextField.h"

#include "Ink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>
#include <variant>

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
    // Where the caret shows: the columns that the focus changes.
    QRect caretInk()
    {
        stage->setFocus(nullptr);
        const QImage without = renderNode(*field, { 240, 50 });
        stage->setFocus(field);
        const QImage with = renderNode(*field, { 240, 50 });
        QRect changed;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        return changed;
    }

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

// Centred, a text of either direction and an empty field's caret stand in the middle of the box; a
// text longer than the box still keeps the caret in view.
TEST_F(TextFieldTest, CentredTextStandsInTheMiddleOfTheBox)
{
    field->setAlignment(TextField::Alignment::Centre);
    for (const QString& text : { QStringLiteral("abc"), QString::fromUtf8("مرحبا") }) {
        SCOPED_TRACE(text.toStdString());
        field->setText(text);
        stage->setFocus(nullptr);
        EXPECT_NEAR(ink().center().x(), box.center().x(), 2);
    }
    field->setText({});
    EXPECT_NEAR(caretInk().center().x(), box.center().x(), 1);

    field->setText(QStringLiteral("a long line of words ").repeated(4));
    stage->setFocus(field);
    EXPECT_TRUE(box.contains(ink()));
    EXPECT_NEAR(caretInk().right(), box.right() - 2, 1);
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

const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
const QString accented = QString::fromUtf8("e\xCC\x81"); // e and a combining acute: one cluster

// Edits and caret moves at a position. Left and Right go the way the line shows the text: in a
// right-to-left paragraph Left goes towards the text's end.
TEST_F(TextFieldTest, EditsAndMovesAtTheCaret)
{
    using Key = Stage::Key;
    struct Case {
        const char* name;
        QString text;
        int cursor;
        std::variant<Key, QString> input; // a key, or typed text
        QString edited;
        int cursorAfter;
    };
    const QString salam = QString::fromUtf8("سلام");
    const QString mixed = QString::fromUtf8("abc سلام");
    const Case cases[] = {
        { "TypeAtTheCaret", "abc", 1, QStringLiteral("XY"), "aXYbc", 3 },
        { "TypeArabicInsideArabic", QString::fromUtf8("سلم"), 2, QString::fromUtf8("ا"), salam, 3 },
        { "TypedLineBreakIsASpace", "ab", 1, QStringLiteral("x\r\ny\nz"), "ax y zb", 6 },
        { "BackspaceBeforeTheCaret", "abc", 1, Key::Backspace, "bc", 0 },
        { "BackspaceAtTheStart", "abc", 0, Key::Backspace, "abc", 0 },
        { "BackspaceWholePair", "a" + smile + "b", 3, Key::Backspace, "ab", 1 },
        { "BackspaceWholeCluster", accented + "x", 2, Key::Backspace, "x", 0 },
        { "BackspaceArabic", salam, 4, Key::Backspace, QString::fromUtf8("سلا"), 3 },
        { "DeleteAfterTheCaret", "abc", 1, Key::Delete, "ac", 1 },
        { "DeleteAtTheEnd", "abc", 3, Key::Delete, "abc", 3 },
        { "DeleteWholePair", "a" + smile + "b", 1, Key::Delete, "ab", 1 },
        { "DeleteArabic", salam, 0, Key::Delete, QString::fromUtf8("لام"), 0 },
        { "RightOverAPair", "a" + smile + "b", 1, Key::Right, "a" + smile + "b", 3 },
        { "LeftOverAPair", "a" + smile + "b", 3, Key::Left, "a" + smile + "b", 1 },
        { "LeftOverACluster", accented + "x", 2, Key::Left, accented + "x", 0 },
        { "LeftAtTheLeftEnd", "abc", 0, Key::Left, "abc", 0 },
        { "LeftInArabicGoesTowardsTheEnd", salam, 1, Key::Left, salam, 2 },
        { "RightInArabicGoesTowardsTheStart", salam, 2, Key::Right, salam, 1 },
        { "LeftAtArabicsLeftEnd", salam, 4, Key::Left, salam, 4 },
        { "RightEntersAnArabicRunAtItsEnd", mixed, 3, Key::Right, mixed, 8 },
        { "RightWithinAnArabicRunGoesBack", mixed, 8, Key::Right, mixed, 7 },
        { "HomeGoesToTheStart", salam, 2, Key::Home, salam, 0 },
        { "EndGoesToTheEnd", "a" + smile + "b", 1, Key::End, "a" + smile + "b", 4 },
        { "ReturnLeavesTheText", "abc", 1, Key::Return, "abc", 1 },
        { "EscapeLeavesTheText", "abc", 1, Key::Escape, "abc", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.text);
        field->setCursorPosition(c.cursor);
        ASSERT_EQ(field->cursorPosition(), c.cursor);
        changes = 0;
        if (const auto* key = std::get_if<Key>(&c.input))
            field->keyPress(*key);
        else
            field->insertText(std::get<QString>(c.input));
        EXPECT_EQ(field->text(), c.edited);
        EXPECT_EQ(field->cursorPosition(), c.cursorAfter);
        EXPECT_EQ(changes, c.edited == c.text ? 0 : 1) << "one Change per edit, none for a move";
    }
}

TEST_F(TextFieldTest, CaretPositionsNeverSplitACharacter)
{
    field->setText("a" + smile + accented);
    for (const auto& [asked, placed] : { std::pair { 2, 1 }, std::pair { 4, 3 }, std::pair { 9, 5 } }) {
        field->setCursorPosition(asked);
        EXPECT_EQ(field->cursorPosition(), placed) << asked;
    }
}

// The clipboard's text goes in at the caret as one line, cut to what the limit leaves room for.
TEST_F(TextFieldTest, PasteInsertsTheClipboardsTextWithinTheLimit)
{
    struct Case {
        const char* name;
        int maxLength;
        QString clipboard;
        QString pasted;
    };
    const Case cases[] = {
        { "Unlimited", 0, QStringLiteral("one\ntwo"), "aone twob" },
        { "CutToFit", 6, QStringLiteral("x\r\nyz"), "ax yzb" },
        { "CutBeforeAPair", 5, "xy" + smile, "axyb" },
        { "PairFits", 4, smile + smile, "a" + smile + "b" },
        { "NoRoom", 2, QStringLiteral("xyz"), "ab" },
        { "EmptyClipboard", 0, QString(), "ab" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setMaxLength(c.maxLength);
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(c.clipboard);
        changes = 0;
        field->keyPress(Stage::Key::Paste);
        EXPECT_EQ(field->text(), c.pasted);
        EXPECT_EQ(field->cursorPosition(), c.pasted.size() - 1);
        EXPECT_EQ(changes, c.pasted == "ab" ? 0 : 1);
    }
}

// The caret shows at its position, in the line's order: rightwards through a left-to-right text,
// leftwards through a right-to-left one.
TEST_F(TextFieldTest, CaretShowsWhereItIs)
{
    for (const QString& text : { QStringLiteral("abcd"), QString::fromUtf8("سلام") }) {
        SCOPED_TRACE(text.toStdString());
        field->setText(text);
        const int step = field->direction() == TextDirection::LeftToRight ? 1 : -1;
        int previous = step > 0 ? 0 : 1000;
        for (int position = 0; position <= text.size(); ++position) {
            field->setCursorPosition(position);
            const QRect caret = caretInk();
            ASSERT_FALSE(caret.isNull());
            EXPECT_LE(caret.width(), 3);
            EXPECT_NEAR(caret.center().x(), box.left() + field->caretRect().center().x(), 1.5);
            EXPECT_GT(caret.center().x() * step, previous * step) << position;
            previous = caret.center().x();
        }
    }
}

// Arabic without a ligature: Qt finds no place inside a lam-alef for a press.
TEST_F(TextFieldTest, PressPutsTheCaretAtThePressedPlace)
{
    for (const QString& text : { QStringLiteral("abcd"), QString::fromUtf8("مرحب") }) {
        field->setText(text);
        for (int position = 0; position <= text.size(); ++position) {
            field->setCursorPosition(position);
            const double x = box.left() + field->caretRect().center().x();
            field->setCursorPosition(text.size() - position);
            stage->pointerDown({ x, 25 });
            stage->pointerUp({ x, 25 });
            EXPECT_EQ(field->cursorPosition(), position) << text.toStdString();
        }
    }
    EXPECT_EQ(changes, 0);
}

// The preedit text shows at the caret, underlined, and is no part of the text; committed, the same
// letters look as if typed.
TEST_F(TextFieldTest, PreeditShowsUnderlinedAtTheCaretUntilCommitted)
{
    stage->setFocus(field);
    field->setText(QStringLiteral("abxy"));
    const QImage typed = renderNode(*field, { 240, 50 });
    field->setText(QStringLiteral("ay"));
    field->setCursorPosition(1);
    field->inputMethod(QInputMethodEvent(QStringLiteral("bx"), {}));
    EXPECT_EQ(field->text(), QStringLiteral("ay"));
    EXPECT_EQ(field->cursorPosition(), 1);
    EXPECT_EQ(changes, 0);
    field->keyPress(Stage::Key::Backspace); // the input method owns the keys while it composes
    EXPECT_EQ(field->text(), QStringLiteral("ay"));

    // Before the commit only the underline under "bx" and the caret differ, the caret being at the
    // preedit's end, where it ends after the commit too.
    const QImage composing = renderNode(*field, { 240, 50 });
    field->setText(QStringLiteral("abxy"));
    field->setCursorPosition(3);
    const QImage committedLook = renderNode(*field, { 240, 50 });
    QRect underline;
    for (int y = 0; y < composing.height(); ++y) {
        for (int x = 0; x < composing.width(); ++x) {
            if (composing.pixel(x, y) != committedLook.pixel(x, y))
                underline |= QRect(x, y, 1, 1);
        }
    }
    const QFontMetricsF metrics(TextLayout::systemFont(18));
    const double caretX = box.left() + field->caretRect().center().x();
    ASSERT_FALSE(underline.isNull());
    EXPECT_LE(underline.height(), 3);
    EXPECT_GT(
        underline.top(), box.top() + field->caretRect().top() + metrics.ascent() - 1); // below the baseline
    EXPECT_NEAR(underline.right(), caretX, 2);
    EXPECT_GT(underline.width(), metrics.horizontalAdvance(QStringLiteral("bx")) - 3);

    field->setText(QStringLiteral("ay"));
    field->setCursorPosition(1);
    field->inputMethod(QInputMethodEvent(QStringLiteral("bx"), {}));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("bx"));
    field->inputMethod(commit);
    EXPECT_EQ(field->text(), QStringLiteral("abxy"));
    EXPECT_EQ(field->preeditText(), QString());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(renderNode(*field, { 240, 50 }), committedLook);
    EXPECT_NE(renderNode(*field, { 240, 50 }), typed) << "the caret stands after the commit, not at the end";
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
