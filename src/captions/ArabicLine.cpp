/*
 * Shows its text through one child node, which is built anew whenever the text changes because its
 * offset depends on the measured size.
 */
#include "captions/ArabicLine.h"

#include "captions/ParagraphDirection.h"
#include "display/TextLine.h"

namespace ink {

ArabicLine::ArabicLine(const QString& text, int divisor, int fontSize)
    : m_text(text)
    , m_divisor(divisor == 0 ? 1 : divisor)
    , m_fontSize(fontSize)
{
    layOut();
}

void ArabicLine::setText(const QString& text)
{
    // Comes before layOut, which overwrites the only pointer to the old line kept here.
    removeChild(m_line.get());
    m_text = text;
    layOut();
}

void ArabicLine::layOut()
{
    m_line = make<TextLine>(m_text, m_fontSize, paragraphDirection(m_text));
    m_line->setPosition(-m_line->lineWidth() / m_divisor, m_line->lineHeight() / m_divisor);
    addChild(m_line);
}

} // namespace ink
