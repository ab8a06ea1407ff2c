/*
 * Breaks a text into lines at the box's width and stacks them as child nodes, with an optional
 * caret drawn over them. Laying out continues from a running baseline, so further text lands below
 * what is there, while replacing the text clears the children and starts the baseline over. The
 * caret is placed against the most recent layout, so a replacement rebuilds it only after the new
 * lines are laid out.
 */
#include "captions/ArabicTextBox.h"

#include "captions/ParagraphDirection.h"
#include "display/Graphics.h"
#include "display/TextLine.h"

#include <QFontMetricsF>
#include <algorithm>

namespace ink {

ArabicTextBox::ArabicTextBox(const QString& text, double boxWidth)
    : m_boxWidth(boxWidth)
{
    addText(text);
}

void ArabicTextBox::setText(const QString& text)
{
    m_text = text;
    while (!children().empty())
        removeChild(children().back().get());
    m_nextBaseline = firstBaseline;
    addText(text);
    placeCaret();
}

void ArabicTextBox::addText(const QString& text)
{
    const auto layout = std::make_shared<const TextLayout>(
        text, TextLayout::systemFont(fontSize), paragraphDirection(text), m_boxWidth);
    m_layout = layout;
    m_layoutBaseline = m_nextBaseline;
    const QColor tint = QColor::fromRgb(static_cast<QRgb>(m_color));
    for (int i = 0; i < static_cast<int>(layout->lines().size()); ++i) {
        auto line = make<TextLine>(layout, i);
        line->setColor(tint);
        // Half the width to the left centres the line: one 100 wide starts at -50. Baselines run
        // 25, 41, 57 and carry on in the next call.
        line->setPosition(-line->lineWidth() / 2, m_nextBaseline);
        m_nextBaseline += lineSpacing;
        addChild(line);
    }
}

void ArabicTextBox::setCaret(std::optional<int> position)
{
    if (position == m_caret)
        return;
    m_caret = position;
    placeCaret();
}

// A bar one unit wide across the caret's line, from the top of its ascent to the bottom of its
// descent, kept inside the line's own box so that the caption measures the same with or without it;
// with no text, at the box's origin on the first baseline.
void ArabicTextBox::placeCaret()
{
    if (m_caretShape)
        removeChild(m_caretShape.get());
    m_caretShape.reset();
    if (!m_caret)
        return;
    // Only the drawn position is limited; m_caret keeps the one asked for, so a longer text set
    // later can reach it.
    const int position = std::clamp(*m_caret, 0, int(m_text.size()));
    const QFontMetricsF metrics(TextLayout::systemFont(fontSize));
    double x = 0;
    double halfWidth = 0.5;
    double baseline = m_layoutBaseline;
    double ascent = metrics.ascent();
    double descent = metrics.descent();
    const std::vector<TextLayout::Line>& lines
        = m_layout ? m_layout->lines() : std::vector<TextLayout::Line> {};
    for (int i = 0; i < int(lines.size()); ++i) {
        const TextLayout::Line& line = lines[std::size_t(i)];
        // A position equal to a line's end stays on that line, and the last line takes whatever is
        // left.
        if (position > line.start + line.length && i + 1 < int(lines.size()))
            continue;
        x = -line.width / 2 + m_layout->cursorX(i, position);
        // At least 0.5, so that even for an empty line the clamp below has a lower bound no
        // greater than its upper one.
        halfWidth = std::max(0.5, line.width / 2);
        baseline = m_layoutBaseline + i * lineSpacing;
        ascent = line.ascent;
        descent = line.descent;
        break;
    }
    m_caretShape = make<Graphics>();
    m_caretShape->setName(QStringLiteral("caret"));
    const double left = std::clamp(x - 0.5, -halfWidth, halfWidth - 1);
    m_caretShape->lineStyleNone();
    m_caretShape->beginFill(std::uint32_t(m_color) & 0xFFFFFF);
    m_caretShape->moveTo(left, baseline - ascent);
    m_caretShape->lineTo(left + 1, baseline - ascent);
    m_caretShape->lineTo(left + 1, baseline + descent);
    m_caretShape->lineTo(left, baseline + descent);
    m_caretShape->endFill();
    addChild(m_caretShape);
}

} // namespace ink
