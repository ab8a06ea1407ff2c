#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <limits>
#include <vector>

class QPainter;

namespace ink {

// The direction of a whole paragraph, its embedding level: even is left to right, odd is right to
// left. Within a line each run of letters is still ordered by its own direction.
enum class TextDirection { LeftToRight, RightToLeft };

// A paragraph shaped, reordered and broken into lines by the platform's text engine. Every line is
// placed with its left end at x 0 whatever the direction; measures are in pixels.
class TextLayout {
public:
    static constexpr double unlimited = std::numeric_limits<double>::infinity();

    struct Line {
        int start = 0; // the line's range of the text
        int length = 0;
        double width = 0; // natural width, trailing spaces left out
        double ascent = 0;
        double descent = 0;
        double height() const { return ascent + descent; }
    };

    struct Range {
        int start;
        int length;
    };

    // Breaks the text into lines no wider than width, at word boundaries where it can and inside a
    // word that is wider than the width on its own; with unlimited the text stands on one line. An
    // empty text has no line. The underlined range of the text is drawn underlined.
    TextLayout(const QString& text, const QFont& font, TextDirection direction, double width = unlimited,
        Range underlined = {});
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The device's own font (Qt's default family) at a size in pixels.
    static QFont systemFont(int pixelSize);

    QString text() const { return m_layout.text(); }
    TextDirection direction() const { return m_direction; }
    const std::vector<Line>& lines() const { return m_lines; }

    // Where the caret before the text position stands on the given line, from the line's left end.
    double cursorX(int line, int position) const;
    // The caret position on the given line nearest to x, from the line's left end.
    int cursorAt(int line, double x) const;
    // Caret positions stand between grapheme clusters, so never inside a surrogate pair. Next and
    // previous step in the text's order; left and right in the order the lines show it.
    bool isCursorPosition(int position) const;
    int nextCursorPosition(int position) const;
    int previousCursorPosition(int position) const;
    int leftCursorPosition(int position) const;
    int rightCursorPosition(int position) const;
    // Paints a line with the left end of its baseline at origin, in the painter's pen colour.
    void drawLine(QPainter& painter, int line, const QPointF& origin) const;

private:
    QTextLayout m_layout;
    TextDirection m_direction;
    std::vector<Line> m_lines;
};

} // namespace ink
