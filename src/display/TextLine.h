#pragma once

#include "display/DeviceCache.h"
#include "display/Node.h"
#include "display/TextLayout.h"

#include <QColor>
#include <memory>

namespace ink {

// One line of laid-out text in the display tree. Its origin is the left end of its baseline; it
// takes pointer input and is hit by its rectangle, from the top of its ascent to the bottom of its
// descent and across its natural width.
class TextLine : public Node {
public:
    // One unbroken line of the text in the system font.
    TextLine(const QString& text, int pixelSize, TextDirection direction);
    // One line of a paragraph broken elsewhere. The lines of a paragraph share its layout, so that
    // shaping and bidirectional ordering stay those of the whole paragraph.
    TextLine(std::shared_ptr<const TextLayout> layout, int index);

    QString text() const; // the line's part of the paragraph
    TextDirection direction() const { return m_layout->direction(); }
    double lineWidth() const { return m_line.width; }
    double ascent() const { return m_line.ascent; }
    double descent() const { return m_line.descent; }
    double lineHeight() const { return m_line.height(); }

    // The tint: every pixel of the line takes the colour's red, green and blue and keeps its own
    // opacity, so the colour's alpha plays no part (the node's alpha does). Black at first.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QRectF contentBounds() const override;
    QRectF paintBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    bool hasLine() const;

    std::shared_ptr<const TextLayout> m_layout;
    int m_index;
    TextLayout::Line m_line; // all zero when the paragraph has no such line (an empty text)
    QColor m_color { Qt::black };
    // Shaped once at layout; the glyphs are kept as device pixels where they land.
    mutable DeviceCache m_deviceCache;
};

} // namespace ink
