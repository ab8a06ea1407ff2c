/*
 * Breaks text at the box's width and adds one child node for each line. The next baseline is kept
 * between calls, so added text continues below the last line, while replacing the text starts from
 * the top.
 */
#include "captions/ArabicTextBox.h"

#include "captions/ParagraphDirection.h"
#include "display/TextLine.h"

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
}

void ArabicTextBox::addText(const QString& text)
{
    const auto layout = std::make_shared<const TextLayout>(
        text, TextLayout::systemFont(fontSize), paragraphDirection(text), m_boxWidth);
    // fromRgb ignores the alpha bits, so the initial colour 0 is opaque black.
    const QColor tint = QColor::fromRgb(static_cast<QRgb>(m_color));
    for (int i = 0; i < static_cast<int>(layout->lines().size()); ++i) {
        auto line = make<TextLine>(layout, i);
        line->setColor(tint);
        line->setPosition(-line->lineWidth() / 2, m_nextBaseline);
        // Three lines get the baselines 25, 41 and 57, and 73 is kept for the next call.
        m_nextBaseline += lineSpacing;
        addChild(line);
    }
}

} // namespace ink
