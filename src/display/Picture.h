#pragma once

#include "display/DevicePlacement.h"
#include "display/Node.h"
#include "display/PaintTarget.h"
#include "display/PlacementMemo.h"
#include "display/Raster.h"
#include "display/TurnCache.h"

#include <future>
#include <optional>

namespace ink {

// A node that shows a raster, one local unit per raster pixel. It takes no pointer input of its own;
// its hit area is the raster's rectangle. A raster without pixels shows nothing.
//
// Painted through a scale, possibly with quarter turns, and a translation (a panel's raster is shown at
// half size, a wide panel's turned), the picture keeps the raster resampled at that device scale and
// turn (once for the screen and once for pictures made of the tree), redraws only what the raster
// reports as changed since, and puts the result on the device 1:1.
// Turned by other than quarter turns, as in a tween, it keeps the raster cut to the clip path and
// resampled at the scale step above the device scale, turned by the nearest quarter turn (TurnCache),
// and resamples that once more through the rest of the turn: a little softer than a direct drawing,
// for a fraction of its cost at every frame; a picture about to turn has that image made beforehand,
// off the UI thread (prepareTurn). Any other transform draws the raster directly.
class Picture : public Node {
public:
    explicit Picture(RasterPtr raster = nullptr, Smoothing smoothing = Smoothing::Off);

    const RasterPtr& raster() const { return m_raster; }
    void setRaster(RasterPtr raster);
    // The raster is resampled smoothly when the picture asks for it or when the rendering does.
    Smoothing smoothing() const { return m_smoothing; }
    void setSmoothing(Smoothing smoothing);

    QRectF contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    // The pixels that the raster reports as changed, and those next to them that smoothing mixes in.
    std::optional<QRectF> takeContentChange() override;
    // Off the UI thread: the raster resampled where it lands, when the cache for that is missing or behind
    // the raster.
    void prepareContent(const QPainter& model) const override;
    // Drawn from its cache, the picture is copied pixel for pixel.
    QRectF wholePaintArea(const QTransform& toTarget) const override;
    // The cache keeps the raster cut to the clip path.
    bool clipsOwnContent() const override { return true; }
    // About to be turned, the picture has its turn image made off the UI thread.
    void prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const override;
    QRect opaqueArea(const QTransform& toTarget) const override;

private:
    struct Cache {
        QImage image; // premultiplied device pixels: the raster drawn over transparency
        QSize rasterSize;
        DevicePlacement placement;
        Smoothing smoothing = Smoothing::Off;
        QPainterPath clip;
        quint64 revision = 0;
    };

    // A cache made off the UI thread, with what it was made of.
    struct Pending {
        Cache made; // without its image
        std::future<Cache> result;
    };

    Smoothing smoothingFor(QPainter::RenderHints hints) const;
    std::optional<DevicePlacement> cacheablePlacement(const QTransform& toDevice) const;
    bool cacheFits(const DevicePlacement& placement, Smoothing smoothing) const;
    bool fits(const Cache& kept, const DevicePlacement& placement, Smoothing smoothing) const;
    bool madeFor(const Cache& kept, const DevicePlacement& placement, Smoothing smoothing) const;
    bool rebuildCache(const DevicePlacement& placement, Smoothing smoothing) const;
    void refreshCache() const;
    void takePrepared(const DevicePlacement& placement, Smoothing smoothing) const;
    static void redraw(Cache& kept, const QImage& source, const QRect& rasterArea);
    void drawDirect(QPainter& painter, Smoothing smoothing) const;
    static void drawRaster(
        QPainter& painter, const QImage& image, const QPainterPath& clip, Smoothing smoothing);
    void drawTurned(QPainter& painter, Smoothing smoothing) const;
    static bool resamplesDirectly(const QTransform& toDevice);

    RasterPtr m_raster;
    Smoothing m_smoothing;
    Cache& cache() const { return m_caches.current(); }

    mutable PaintTarget::Each<Cache> m_caches;
    mutable PaintTarget::Each<Pending> m_pending;
    // What the turn cache holds: the raster at that revision, smoothed or not, cut to that clip.
    struct Turned {
        quint64 revision = 0;
        Smoothing smoothing = Smoothing::Off;
        QPainterPath clip;
        bool operator==(const Turned&) const = default;
    };
    mutable TurnCache m_turnCache;
    PlacementMemo m_placements;
    mutable Turned m_turned;
    // What the turn image being prepared shows.
    mutable Turned m_preparedFor;
    // What takeContentChange last saw of the raster.
    quint64 m_takenRevision = 0;
    QSize m_takenSize;
};

} // namespace ink
