#pragma once

#include "display/Node.h"
#include "display/Raster.h"

#include <optional>

namespace ink {

// A node that shows a raster, one local unit per raster pixel. It takes no pointer input of its own;
// its hit area is the raster's rectangle. A raster without pixels shows nothing.
//
// Painted through a plain scale and translation (a panel's raster is shown at half size), the picture
// keeps the raster resampled at that device scale, redraws only what the raster reports as changed since,
// and puts the result on the device 1:1. Any other transform draws the raster directly.
class Picture : public Node {
public:
    explicit Picture(RasterPtr raster = nullptr, Smoothing smoothing = Smoothing::Off);

    const RasterPtr& raster() const { return m_raster; }
    void setRaster(RasterPtr raster);
    // The raster is resampled smoothly when the picture asks for it or when the rendering does.
    Smoothing smoothing() const { return m_smoothing; }
    void setSmoothing(Smoothing smoothing) { m_smoothing = smoothing; }

    QRectF contentBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    // Where the raster lands on the device: its scale, and its translation split into whole pixels
    // (origin) and the fraction left over (phase). Scale and phase fix the resampled pixels; the origin
    // only moves them.
    struct Placement {
        double scaleX = 1, scaleY = 1;
        QPointF phase;
        QPoint origin;
        QSize size; // device pixels touched

        // Raster pixels to cache pixels.
        QTransform toCache() const { return QTransform(scaleX, 0, 0, scaleY, phase.x(), phase.y()); }
    };
    struct Cache {
        QImage image; // premultiplied device pixels: the raster drawn over transparency
        QSize rasterSize;
        Placement placement;
        Smoothing smoothing = Smoothing::Off;
        quint64 revision = 0;
    };

    std::optional<Placement> cacheablePlacement(const QTransform& toDevice) const;
    bool cacheFits(const Placement& placement, Smoothing smoothing) const;
    bool rebuildCache(const Placement& placement, Smoothing smoothing) const;
    void refreshCache() const;
    void redrawCache(const QRect& rasterArea) const;
    void drawCache(QPainter& painter, const QPoint& origin) const;
    void drawDirect(QPainter& painter, Smoothing smoothing) const;

    RasterPtr m_raster;
    Smoothing m_smoothing;
    mutable Cache m_cache;
};

} // namespace ink
