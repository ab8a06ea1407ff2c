#pragma once

#include "display/Node.h"
#include "display/Renderer.h"

#include <QImage>
#include <QPainter>

namespace ink::test {

// The node drawn on a transparent picture of the given size, in stage coordinates.
inline QImage renderNode(const Node& node, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Renderer::render(painter, node, node.transformTo(nullptr));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle holding every pixel that is not fully transparent; null when none is.
inline QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace ink::test
