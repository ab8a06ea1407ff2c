#include "display/TextField.h"

#include <QPainter>
#include <QTextOption>

namespace ink {

TextField::TextField()
    : Node(NodeKind::TextField)
{
}

void TextField::setText(const QString& text)
{
    m_text = m_maxLength > 0 ? text.left(m_maxLength) : text;
}

void TextField::setBoxSize(double width, double height)
{
    m_box = QSizeF(width, height);
}

void TextField::insertText(const QString& text)
{
    QString next = m_text + text;
    if (m_maxLength > 0)
        next.truncate(m_maxLength);
    if (next == m_text)
        return;
    m_text = next;
    notifyChange();
}

void TextField::keyPress(Stage::Key key)
{
    if (key != Stage::Key::Backspace || m_text.isEmpty())
        return;
    // Remove a whole character, not half of a surrogate pair.
    int cut = m_text.size() - 1;
    if (cut > 0 && m_text.at(cut).isLowSurrogate() && m_text.at(cut - 1).isHighSurrogate())
        --cut;
    m_text.truncate(cut);
    notifyChange();
}

void TextField::notifyChange()
{
    Event event;
    event.type = EventType::Change;
    event.target = sharedFromThis();
    bubble(event);
}

QRectF TextField::contentBounds() const
{
    return QRectF(QPointF(0, 0), m_box);
}

bool TextField::hitsContent(const QPointF& local) const
{
    return contentBounds().contains(local);
}

void TextField::paintContent(QPainter& painter) const
{
    painter.setFont(m_font);
    painter.setPen(m_color);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(contentBounds(), m_text, option);
}

} // namespace ink
