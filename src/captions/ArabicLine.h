#pragma once

#include "display/Node.h"

#include <QString>
#include <memory>

namespace ink {

class TextLine;

// One unbroken line of text in black, placed by an alignment divisor: the line's left end lies at
// x = -width / divisor and its baseline at y = height / divisor, height running from the top of the
// ascent to the bottom of the descent. Divisor 2 centres the line on the origin; divisor 1 ends it
// there. Its only child is that line.
class ArabicLine : public Node {
public:
    static constexpr int defaultDivisor = 2;
    static constexpr int defaultFontSize = 25;

    // A divisor of 0 would place the line at infinity; it is taken as 1.
    explicit ArabicLine(const QString& text, int divisor = defaultDivisor, int fontSize = defaultFontSize);

    const QString& text() const { return m_text; }
    void setText(const QString& text); // replaces the line shown
    int divisor() const { return m_divisor; }
    int fontSize() const { return m_fontSize; }

private:
    void layOut();

    QString m_text;
    int m_divisor;
    int m_fontSize;
    std::shared_ptr<TextLine> m_line;
};

} // namespace ink
