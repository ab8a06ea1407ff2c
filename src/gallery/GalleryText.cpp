#include "gallery/GalleryText.h"

#include "display/TextLine.h"

namespace ink {

GalleryText::GalleryText(int pixelSize, const QColor& color)
    : m_pixelSize(pixelSize)
    , m_color(color)
{
    setMouseEnabled(false);
}

// A line is laid out once, so a new text is a new line.
void GalleryText::setText(const QString& text)
{
    m_text = text;
    removeChild(m_line.get());
    auto line = make<TextLine>(text, m_pixelSize, TextDirection::LeftToRight);
    line->setColor(m_color);
    m_line = line;
    addChild(m_line);
}

} // namespace ink
