#pragma once

#include "display/Node.h"
#include "display/Stage.h"
#include "display/TextLayout.h"

#include <QColor>
#include <QFont>
#include <memory>

namespace ink {

// An editable single-paragraph text in the display tree. It takes the keyboard focus when pressed
// (or through Stage::setFocus) and dispatches a Change event after every edit by the user.
//
// The text is one unbroken line laid out like a TextLine, its paragraph direction taken from its
// first strong character. It starts at the box's left edge when left to right and at the right edge
// when right to left, and shifts so that the caret at its end stays inside the box; nothing is
// drawn outside the box. The caret shows while the field has the focus.
class TextField : public Node {
public:
    TextField();

    const QString& text() const { return m_text; }
    void setText(const QString& text); // programmatic: no Change event
    void setBoxSize(double width, double height);
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; } // 0: no limit
    TextDirection direction() const { return m_layout->direction(); }

    // Input from the stage while focused.
    void insertText(const QString& text);
    void keyPress(Stage::Key key);

    QRectF contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    // The caret comes and goes with the focus, which the stage holds.
    std::optional<QRectF> takeContentChange() override;

private:
    static constexpr double inset = 2; // keeps the caret clear of the box's edges

    void replaceText(const QString& text);
    void notifyChange();
    bool hasFocus() const;
    double lineLeft() const; // where the line's left end stands in the box
    double caretX() const; // from the line's left end
    double baseline() const;

    QString m_text;
    QSizeF m_box { 100, 24 };
    QFont m_font;
    QColor m_color { Qt::black };
    int m_maxLength = 0;
    std::shared_ptr<TextLayout> m_layout;
    bool m_takenFocus = false; // whether the caret showed when takeContentChange last looked
};

} // namespace ink
