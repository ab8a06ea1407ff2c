#pragma once

#include "display/Node.h"
#include "display/Renderer.h"

#include <QImage>
#include <QPainter>

namespace ink::bench {

// The portrait screen that a frame is painted into, white.
inline QImage screen()
{
    QImage image(640, 1136, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Paints the layer onto the screen as a displayed frame does.
inline void show(QImage& target, const Node& layer, const QTransform& toScreen)
{
    QPainter painter(&target);
    Renderer::render(painter, layer, toScreen);
}

} // namespace ink::bench
