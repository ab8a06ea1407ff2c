#include "platform/TextBlock.h"

#include "display/TextLine.h"

#include <algorithm>

namespace ink {

namespace {

// The space between one line's descent and the next line's ascent, as a share of the font size.
constexpr double leadingShare = 0.25;

} // namespace

TextBlock::TextBlock(const QString& text, const QFont& font, const QColor& colour, double width)
    : m_width(width)
{
    const TextDirection direction
        = text.isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    const auto layout = std::make_shared<const TextLayout>(text, font, direction, width);
    const double leading = leadingShare * font.pixelSize();
    double top = 0;
    for (int i = 0; i < int(layout->lines().size()); ++i) {
        auto line = make<TextLine>(layout, i);
        line->setColor(colour);
        line->setMouseEnabled(false);
        line->setPosition((width - line->lineWidth()) / 2, top + line->ascent());
        addChild(line);
        m_height = top + line->lineHeight();
        m_textWidth = std::max(m_textWidth, line->lineWidth());
        top = m_height + leading;
    }
}

} // namespace ink
