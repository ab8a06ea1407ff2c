/*
 * Shows one line of a shared paragraph layout as a node. The constructor copies the line's
 * measures, the bounds are computed from that copy, and painting goes through a device cache. An
 * index outside the layout leaves the measures zero, with null bounds and nothing painted.
 */
#include "display/TextLine.h"

#include <QPainter>

namespace ink {

TextLine::TextLine(const QString& text, int pixelSize, TextDirection direction)
    : TextLine(std::make_shared<TextLayout>(text, TextLayout::systemFont(pixelSize), direction), 0)
{
}

TextLine::TextLine(std::shared_ptr<const TextLayout> layout, int index)
    : Node(NodeKind::TextLine)
    , m_layout(std::move(layout))
    , m_index(index)
{
    if (hasLine())
        m_line = m_layout->lines()[m_index];
}

bool TextLine::hasLine() const
{
    return m_index >= 0 && m_index < static_cast<int>(m_layout->lines().size());
}

QString TextLine::text() const
{
    return m_layout->text().mid(m_line.start, m_line.length);
}

void TextLine::setColor(const QColor& color)
{
    m_color = QColor::fromRgb(color.rgb());
    // The cached pixels carry the old colour, so they must go before the next paint.
    m_deviceCache.clear();
    markContentChanged();
}

QRectF TextLine::contentBounds() const
{
    if (!hasLine())
        return {};
    return QRectF(0, -m_line.ascent, m_line.width, m_line.height());
}

// Glyphs may reach past the line's advance and its ascent and descent (overhangs, marks stacked on
// Arabic letters); a line height on every side holds them.
QRectF TextLine::paintBounds() const
{
    // With ascent 12, descent 4 and width 50, contentBounds spans y -12 to 4; growing it by 16
    // gives y -28 to 20 and x -16 to 66.
    const QRectF bounds = contentBounds();
    const double reach = m_line.height();
    return bounds.isNull() ? bounds : bounds.adjusted(-reach, -reach, reach, reach);
}

void TextLine::paintContent(QPainter& painter) const
{
    if (!hasLine())
        return;
    m_deviceCache.paint(painter, paintBounds(), [this](QPainter& onto) {
        onto.setPen(m_color);
        m_layout->drawLine(onto, m_index, QPointF(0, 0));
    });
}

} // namespace ink
