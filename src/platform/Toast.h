#pragma once

#include "display/Node.h"

#include <QSizeF>

namespace ink {

// The look of a toast ("toast"): the text, wrapped when long, on a dark rounded pill just big
// enough for it. Its origin is the pill's top-left corner. A toast takes no pointer input: presses
// go to whatever lies under it, as on a phone.
class Toast : public Node {
public:
    static constexpr double maxWidth = 560; // of the pill

    explicit Toast(const QString& text);

    QSizeF pillSize() const { return m_size; }

private:
    QSizeF m_size;
};

} // namespace ink
