#pragma once

#include "display/Node.h"
#include "display/Stage.h"
#include "display/Subscription.h"
#include "display/TextLayout.h"

#include <QColor>
#include <QFont>
#include <memory>

class QInputMethodEvent;

namespace ink {

// An editable single-paragraph text in the display tree. It takes the keyboard focus when pressed
// (or through Stage::setFocus) and dispatches one Change event after every edit by the user.
//
// The caret stands at a position in the text between grapheme clusters; typed, pasted and committed
// text goes in there, line breaks becoming spaces, cut to what the length limit leaves room for.
// Left and Right move it in the order the line shows, Home and End to the text's logical start and
// end, a press to the pressed place. While an input method composes, its preedit text shows at the
// caret, underlined, and the input method owns the keys: they leave the text and the caret alone.
//
// The text is one unbroken line laid out like a TextLine, its paragraph direction taken from its
// first strong character. It starts at the box's left edge when left to right and at the right edge
// when right to left, or stands in the middle of the box when centred, and shifts so that the caret
// stays inside the box; nothing is drawn outside the box. The caret shows while the field has the
// focus.
class TextField : public Node {
public:
    enum class Alignment { Start, Centre }; // Start: the side the paragraph starts on

    TextField();

    const QString& text() const { return m_text; }
    void setText(const QString& text); // programmatic: no Change event; the caret goes to the end
    void setBoxSize(double width, double height);
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; } // 0: no limit
    TextDirection direction() const { return m_layout->direction(); }
    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position); // programmatic, to the caret position at or before it
    const QString& preeditText() const { return m_preedit; }
    void cancelComposition(); // drops the preedit text, when the input method no longer talks to us
    // Where the caret shows, in local coordinates.
    QRectF caretRect() const;

    // Input from the stage while focused.
    void insertText(const QString& text);
    void keyPress(Stage::Key key);
    // The commit string replaces the event's replacement range (relative to the caret), and the
    // preedit string shows at the caret until the next event.
    void inputMethod(const QInputMethodEvent& event);

    QRectF contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    // The caret comes and goes with the focus, which the stage holds.
    std::optional<QRectF> takeContentChange() override;

private:
    static constexpr double inset = 2; // keeps the caret clear of the box's edges

    QString fitted(const QString& text, int kept) const;
    void edit(int from, int to, const QString& inserted);
    bool replace(int from, int to, const QString& inserted);
    void moveCursor(int position);
    void pressAt(const QPointF& local);
    void layOut();
    void notifyChange();
    bool hasFocus() const;
    bool composing() const { return !m_preedit.isEmpty(); }
    double lineLeft() const; // where the line's left end stands in the box
    double caretX() const; // from the line's left end
    double baseline() const;

    QString m_text;
    int m_cursor = 0;
    QString m_preedit; // shown at the caret, not part of the text
    int m_preeditCursor = 0; // the caret's place within the preedit text
    QSizeF m_box { 100, 24 };
    QFont m_font;
    QColor m_color { Qt::black };
    int m_maxLength = 0;
    Alignment m_alignment = Alignment::Start;
    std::shared_ptr<TextLayout> m_layout; // the text as shown, the preedit text included
    bool m_takenFocus = false; // whether the caret showed when takeContentChange last looked
    Subscription m_press;
};

} // namespace ink
