/*
 * Shapes a paragraph with QTextLayout once, in the constructor, and keeps each line's range and
 * measures. The caret and drawing queries only read that finished layout, so one layout can serve
 * several lines of the same paragraph.
 */
#include "display/TextLayout.h"

#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>
#include <cmath>

namespace ink {

TextLayout::TextLayout(
    const QString& text, const QFont& font, TextDirection direction, double width, Range underlined)
    : m_layout(text, font)
    , m_direction(direction)
{
    // An empty text stops here with no lines. cursorAt then answers 0 and the left and right steps
    // return the position unchanged; cursorX and drawLine need a line that exists, so callers look
    // at lines() first.
    if (text.isEmpty())
        return;
    if (underlined.length > 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        m_layout.setFormats({ { underlined.start, underlined.length, underline } });
    }
    // Absolute left alignment keeps every line's left end at x 0 in both directions, so that a line
    // can be placed by its width alone.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // Infinity selects a line sized in columns, one per character: a text of 12 characters
        // gets 12 columns, so width never wraps it.
        if (std::isinf(width))
            line.setNumColumns(text.size());
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(0, 0)); // each line is drawn at its own baseline
        m_lines.push_back(
            { line.textStart(), line.textLength(), line.naturalTextWidth(), line.ascent(), line.descent() });
    }
    m_layout.endLayout();
}

QFont TextLayout::systemFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

double TextLayout::cursorX(int line, int position) const
{
    return m_layout.lineAt(line).cursorToX(position);
}

int TextLayout::cursorAt(int line, double x) const
{
    return m_lines.empty() ? 0 : m_layout.lineAt(line).xToCursor(x);
}

bool TextLayout::isCursorPosition(int position) const
{
    // Both ends count without asking the engine, so a caller that steps down until this is true,
    // as TextField::setCursorPosition does, stops at 0 at the latest.
    return position == 0 || position == m_layout.text().size() || m_layout.isValidCursorPosition(position);
}

int TextLayout::nextCursorPosition(int position) const
{
    return m_layout.nextCursorPosition(position);
}

int TextLayout::previousCursorPosition(int position) const
{
    return m_layout.previousCursorPosition(position);
}

// Visual steps need the lines, which an empty text does not have.
int TextLayout::leftCursorPosition(int position) const
{
    return m_lines.empty() ? position : m_layout.leftCursorPosition(position);
}

int TextLayout::rightCursorPosition(int position) const
{
    return m_lines.empty() ? position : m_layout.rightCursorPosition(position);
}

void TextLayout::drawLine(QPainter& painter, int line, const QPointF& origin) const
{
    const QTextLine textLine = m_layout.lineAt(line);
    // QTextLine draws from its top, so the ascent is taken off: with origin y 20 and ascent 15 the
    // top is at 5 and the baseline at 20.
    textLine.draw(&painter, origin - QPointF(0, textLine.ascent()));
}

} // namespace ink
