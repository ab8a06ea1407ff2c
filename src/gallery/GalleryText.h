#pragma once

#include "display/Node.h"

#include <QColor>
#include <QString>

namespace ink {

// A one-line text that the browser changes as it goes (the date, the counter). Its origin is the
// left end of the baseline; the empty text shows nothing.
class GalleryText : public Node {
public:
    GalleryText(int pixelSize, const QColor& color);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

private:
    int m_pixelSize;
    QColor m_color;
    QString m_text;
    NodePtr m_line;
};

} // namespace ink
