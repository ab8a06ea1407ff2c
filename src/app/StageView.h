#pragma once

#include <QImage>
#include <QRegion>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace ink {

class Stage;

// How the stage appears on a surface: scaled to fit, centred, with bars on the two sides it does
// not fill. The window and the replay's screenshots paint through the same code.
class StageView {
public:
    // Stage coordinates to the coordinates of a surface of the given size.
    static QTransform fit(const Stage& stage, const QSizeF& surface);
    // Paints the stage on white paper through toSurface; the painter's clip decides what is covered.
    static void paint(QPainter& painter, const Stage& stage, const QTransform& toSurface);
    // Paints only the region (surface coordinates), which a RepaintTracker of the stage collected
    // through toSurface; elsewhere the surface keeps what it shows.
    static void paint(
        QPainter& painter, const Stage& stage, const QTransform& toSurface, const QRegion& region);
    // The whole stage at its own size, one pixel per unit.
    static QImage snapshot(const Stage& stage);

private:
    static void paintPaper(QPainter& painter, const Stage& stage, const QTransform& toSurface);
};

} // namespace ink
