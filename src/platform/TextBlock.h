#pragma once

#include "display/Node.h"

#include <QColor>
#include <QFont>

namespace ink {

// A paragraph of text broken into lines no wider than the block, each line centred across it, so
// that left-to-right and right-to-left text sit alike. The paragraph's direction is that of its
// first strong character, the platform's own rule. The origin is the block's top-left corner. The
// lines take no pointer input of their own: a press on them is a press on the block.
class TextBlock : public Node {
public:
    TextBlock(const QString& text, const QFont& font, const QColor& colour, double width);

    double blockWidth() const { return m_width; }
    double blockHeight() const { return m_height; } // 0 for an empty text
    double textWidth() const { return m_textWidth; } // of the widest line
    int lineCount() const { return int(children().size()); }

private:
    double m_width;
    double m_height = 0;
    double m_textWidth = 0;
};

} // namespace ink
