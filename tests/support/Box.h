#pragma once

#include "display/Node.h"

#include <QColor>
#include <QPainter>

namespace ink {

// A node that shows and takes input over a rectangle, painted in one colour.
class Box : public Node {
public:
    explicit Box(const QString& name, QRectF rect = QRectF(0, 0, 10, 10), QColor color = Qt::black,
        NodeKind kind = NodeKind::Container)
        : Node(kind)
        , m_rect(rect)
        , m_color(color)
    {
        setName(name);
    }
    QRectF contentBounds() const override { return m_rect; }
    void paintContent(QPainter& painter) const override { painter.fillRect(m_rect, m_color); }

private:
    QRectF m_rect;
    QColor m_color;
};

inline std::shared_ptr<Box> addBox(Node& parent, const QString& name, QRectF rect = QRectF(0, 0, 10, 10))
{
    auto box = std::make_shared<Box>(name, rect);
    parent.addChild(box);
    return box;
}

} // namespace ink
