#include "display/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace ink {

namespace {

// Cuts the text to at most length characters without leaving half of a surrogate pair.
QString limited(const QString& text, int length)
{
    if (length <= 0 || text.size() <= length)
        return text;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

TextField::TextField()
    : Node(NodeKind::TextField)
{
    replaceText(QString());
}

void TextField::setText(const QString& text)
{
    replaceText(limited(text, m_maxLength));
}

void TextField::setBoxSize(double width, double height)
{
    m_box = QSizeF(width, height);
    markContentChanged();
}

void TextField::setFont(const QFont& font)
{
    m_font = font;
    replaceText(m_text);
}

void TextField::insertText(const QString& text)
{
    const QString next = limited(m_text + text, m_maxLength);
    if (next == m_text)
        return;
    replaceText(next);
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
    replaceText(m_text.left(cut));
    notifyChange();
}

void TextField::setTextColor(const QColor& color)
{
    m_color = color;
    markContentChanged();
}

void TextField::replaceText(const QString& text)
{
    markContentChanged();
    m_text = text;
    const TextDirection direction
        = text.isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    m_layout = std::make_shared<TextLayout>(text, m_font, direction);
}

void TextField::notifyChange()
{
    Event event;
    event.type = EventType::Change;
    event.target = sharedFromThis();
    bubble(event);
}

bool TextField::hasFocus() const
{
    const Stage* s = stage();
    return s && s->focus() == this;
}

std::optional<QRectF> TextField::takeContentChange()
{
    const bool focused = hasFocus();
    const bool caretToggled = std::exchange(m_takenFocus, focused) != focused;
    const std::optional<QRectF> change = Node::takeContentChange();
    if (caretToggled)
        return std::nullopt;
    return change;
}

QRectF TextField::contentBounds() const
{
    return QRectF(QPointF(0, 0), m_box);
}

double TextField::caretX() const
{
    return m_layout->lines().empty() ? 0 : m_layout->cursorX(0, m_text.size());
}

double TextField::lineLeft() const
{
    const double width = m_layout->lines().empty() ? 0 : m_layout->lines().front().width;
    const double start = direction() == TextDirection::RightToLeft ? m_box.width() - inset - width : inset;
    // Shift the line just enough to bring the caret inside the box.
    const double caret = std::clamp(start + caretX(), inset, std::max(inset, m_box.width() - inset));
    return caret - caretX();
}

// The font's own ascent and descent centre the line, so the baseline stays put while the text changes
// (an Arabic fallback font has other metrics).
double TextField::baseline() const
{
    const QFontMetricsF metrics(m_font);
    return (m_box.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
}

void TextField::paintContent(QPainter& painter) const
{
    painter.setClipRect(contentBounds(), Qt::IntersectClip);
    painter.setPen(m_color);
    const QPointF origin(lineLeft(), baseline());
    if (!m_layout->lines().empty())
        m_layout->drawLine(painter, 0, origin);
    if (!hasFocus())
        return;
    const QFontMetricsF metrics(m_font);
    const double x = origin.x() + caretX();
    painter.drawLine(QPointF(x, origin.y() - metrics.ascent()), QPointF(x, origin.y() + metrics.descent()));
}

} // namespace ink
