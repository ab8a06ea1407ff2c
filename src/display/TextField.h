#pragma once

#include "display/Node.h"
#include "display/Stage.h"

#include <QColor>
#include <QFont>

namespace ink {

// An editable single-paragraph text in the display tree. It takes the keyboard focus when pressed
// (or through Stage::setFocus) and dispatches a Change event after every edit by the user.
class TextField : public Node {
public:
    TextField();

    const QString& text() const { return m_text; }
    void setText(const QString& text); // programmatic: no Change event
    void setBoxSize(double width, double height);
    void setFont(const QFont& font) { m_font = font; }
    void setTextColor(const QColor& color) { m_color = color; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; } // 0: no limit

    // Input from the stage while focused.
    void insertText(const QString& text);
    void keyPress(Stage::Key key);

    QRectF contentBounds() const override;
    bool hitsContent(const QPointF& local) const override;
    void paintContent(QPainter& painter) const override;

private:
    void notifyChange();

    QString m_text;
    QSizeF m_box { 100, 24 };
    QFont m_font;
    QColor m_color { Qt::black };
    int m_maxLength = 0;
};

} // namespace ink
