#include "display/TextField.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace ink {

namespace {

// Cuts the text to at most length characters without leaving half of a surrogate pair.
QString limited(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(std::max(length, 0));
}

// The field holds one line: a line break that comes in is a space.
QString singleLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar breaking :
        { QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator) })
        text.replace(breaking, QChar(u' '));
    return text;
}

// Where the input method puts the caret within its preedit text: the end unless it says.
int preeditCursor(const QInputMethodEvent& event)
{
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            return std::clamp(attribute.start, 0, int(event.preeditString().size()));
    }
    return int(event.preeditString().size());
}

} // namespace

TextField::TextField()
    : Node(NodeKind::TextField)
    , m_press(addEventListener(EventType::PointerDown, [this](Event& event) { pressAt(event.localPos()); }))
{
    layOut();
}

void TextField::setText(const QString& text)
{
    m_text = fitted(text, 0);
    m_cursor = int(m_text.size());
    m_preedit.clear();
    layOut();
}

void TextField::setCursorPosition(int position)
{
    cancelComposition();
    position = std::clamp(position, 0, int(m_text.size()));
    while (!m_layout->isCursorPosition(position))
        --position;
    moveCursor(position);
}

void TextField::cancelComposition()
{
    if (!composing())
        return;
    m_preedit.clear();
    layOut();
}

void TextField::setBoxSize(double width, double height)
{
    m_box = QSizeF(width, height);
    markContentChanged();
}

void TextField::setFont(const QFont& font)
{
    m_font = font;
    layOut();
}

void TextField::setTextColor(const QColor& color)
{
    m_color = color;
    markContentChanged();
}

void TextField::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    markContentChanged();
}

void TextField::insertText(const QString& text)
{
    edit(m_cursor, m_cursor, text);
}

void TextField::keyPress(Stage::Key key)
{
    if (composing())
        return;
    switch (key) {
    case Stage::Key::Backspace:
        edit(m_layout->previousCursorPosition(m_cursor), m_cursor, {});
        return;
    case Stage::Key::Delete:
        edit(m_cursor, m_layout->nextCursorPosition(m_cursor), {});
        return;
    case Stage::Key::Left:
        moveCursor(m_layout->leftCursorPosition(m_cursor));
        return;
    case Stage::Key::Right:
        moveCursor(m_layout->rightCursorPosition(m_cursor));
        return;
    case Stage::Key::Home:
        moveCursor(0);
        return;
    case Stage::Key::End:
        moveCursor(int(m_text.size()));
        return;
    case Stage::Key::Paste:
        edit(m_cursor, m_cursor, QGuiApplication::clipboard()->text());
        return;
    case Stage::Key::Return:
    case Stage::Key::Escape:
        return;
    }
}

void TextField::inputMethod(const QInputMethodEvent& event)
{
    m_preedit = event.preeditString();
    m_preeditCursor = preeditCursor(event);
    const int length = int(m_text.size());
    const int from = std::clamp(m_cursor + event.replacementStart(), 0, length);
    const int to = std::clamp(from + event.replacementLength(), from, length);
    if (replace(from, to, event.commitString()))
        notifyChange();
    else
        layOut();
}

// What of the text fits beside the kept characters under the length limit.
QString TextField::fitted(const QString& text, int kept) const
{
    return m_maxLength > 0 ? limited(text, m_maxLength - kept) : text;
}

// A user's edit: the text from `from` to `to` becomes the inserted text, the caret after it.
void TextField::edit(int from, int to, const QString& inserted)
{
    if (replace(from, to, inserted))
        notifyChange();
}

// Whether the text changed.
bool TextField::replace(int from, int to, const QString& inserted)
{
    const QString fitting = fitted(singleLine(inserted), int(m_text.size()) - (to - from));
    if (from == to && fitting.isEmpty())
        return false;
    m_text.replace(from, to - from, fitting);
    m_cursor = from + int(fitting.size());
    layOut();
    return true;
}

void TextField::moveCursor(int position)
{
    if (position == m_cursor)
        return;
    m_cursor = position;
    markContentChanged();
}

void TextField::pressAt(const QPointF& local)
{
    if (!composing())
        moveCursor(m_layout->cursorAt(0, local.x() - lineLeft()));
}

// The preedit text takes part in the paragraph's direction: an empty field composing Arabic reads
// right to left.
void TextField::layOut()
{
    markContentChanged();
    QString shown = m_text;
    shown.insert(m_cursor, m_preedit);
    const TextDirection direction
        = shown.isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    m_layout = std::make_shared<TextLayout>(shown, m_font, direction, TextLayout::unlimited,
        TextLayout::Range { m_cursor, int(m_preedit.size()) });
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
    const int shown = m_cursor + (composing() ? m_preeditCursor : 0);
    return m_layout->lines().empty() ? 0 : m_layout->cursorX(0, shown);
}

double TextField::lineLeft() const
{
    const double width = m_layout->lines().empty() ? 0 : m_layout->lines().front().width;
    const double start = m_alignment == Alignment::Centre ? (m_box.width() - width) / 2
        : direction() == TextDirection::RightToLeft       ? m_box.width() - inset - width
                                                          : inset;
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

// One pixel wide, centred on the caret's line.
QRectF TextField::caretRect() const
{
    const QFontMetricsF metrics(m_font);
    return QRectF(
        lineLeft() + caretX() - 0.5, baseline() - metrics.ascent(), 1, metrics.ascent() + metrics.descent());
}

void TextField::paintContent(QPainter& painter) const
{
    painter.setClipRect(contentBounds(), Qt::IntersectClip);
    painter.setPen(m_color);
    if (!m_layout->lines().empty())
        m_layout->drawLine(painter, 0, QPointF(lineLeft(), baseline()));
    if (!hasFocus())
        return;
    const QRectF caret = caretRect();
    painter.drawLine(QPointF(caret.center().x(), caret.top()), QPointF(caret.center().x(), caret.bottom()));
}

} // namespace ink
