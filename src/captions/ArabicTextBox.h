#pragma once

#include "display/Node.h"
#include "display/TextLayout.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace ink {

class Graphics;

// A box of right-to-left or left-to-right text broken into lines at a fixed width. Its children are
// its lines (TextLine), top to bottom, each centred on the box's origin and tinted with the box's
// colour when it is laid out, and while it is shown the caret, a shape named "caret" on top. Coordinates are
// the box's own: the first baseline lies 25 below the origin and each further one 16 below the one before.
class ArabicTextBox : public Node {
public:
    static constexpr int fontSize = 18;
    static constexpr double firstBaseline = 25;
    static constexpr double lineSpacing = 16;

    // Lays the text out in black; the box's own text stays empty until one is assigned.
    ArabicTextBox(const QString& text, double boxWidth);

    double boxWidth() const { return m_boxWidth; }
    const QString& text() const { return m_text; }
    // Replaces every line with the layout of the new text in the current colour, from the first
    // baseline again; the same text is laid out again too.
    void setText(const QString& text);
    // A 24-bit RGB colour in the low bits; lines already shown keep the colour they were laid out in.
    std::int32_t color() const { return m_color; }
    void setColor(std::int32_t color) { m_color = color; }

    // Lays the text out as further lines below the present ones, leaving text() as it is.
    void addText(const QString& text);

    // A caret before that position of the text, in the box's colour, or none; it stays through
    // setText at the same position, or the text's end when the text is shorter.
    void setCaret(std::optional<int> position);
    std::optional<int> caret() const { return m_caret; }

private:
    void placeCaret();

    std::shared_ptr<const TextLayout> m_layout; // of the text laid out last
    double m_layoutBaseline = firstBaseline; // its first line's
    std::optional<int> m_caret;
    std::shared_ptr<Graphics> m_caretShape;
    double m_boxWidth;
    QString m_text;
    std::int32_t m_color = 0;
    double m_nextBaseline = firstBaseline;
};

} // namespace ink
