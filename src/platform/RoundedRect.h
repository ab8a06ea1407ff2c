#pragma once

#include <QRectF>

namespace ink {

class Graphics;

// Traces the outline of a rectangle with rounded corners into the layer, clockwise from the top
// edge and back to where it began, so that a fill around it is closed and fully outlined. The
// radius is kept within half the shorter side; each corner is two quadratic curves, close to a
// quarter circle at any size the screen shows.
void traceRoundedRect(Graphics& graphics, const QRectF& rect, double radius);

} // namespace ink
