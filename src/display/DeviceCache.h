#pragma once

#include "display/DevicePlacement.h"
#include "display/PaintTarget.h"
#include "display/PlacementMemo.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <future>
#include <optional>

namespace ink {

// A node's drawing kept as device pixels for one placement (see DevicePlacement) per paint target:
// painted again where nothing moved, it is a 1:1 copy, and painting part of it gives exactly the
// pixels of a whole paint.
// The drawing is made afresh when the placement changes; a transform that shears or turns by other
// than quarter turns, or an image too large to keep, is drawn directly.
class DeviceCache {
public:
    // Paints the content in local coordinates, through the painter it is given.
    using Draw = std::function<void(QPainter&)>;

    void paint(QPainter& painter, const QRectF& local, const Draw& draw);
    // The next paint draws afresh; a prepared image is let go of.
    void clear();
    // Has the image that a paint of the screen through toDevice with these hints would keep drawn off
    // the UI thread, by a draw that touches nothing the UI thread changes, so that the paint only
    // copies it.
    void prepare(const QTransform& toDevice, const QRectF& local, QPainter::RenderHints hints, Draw draw);
    // Whether painting the local rectangle through the transform is a copy from the cache.
    bool copies(const QTransform& toDevice, const QRectF& local) const;
    // DevicePlacement::of, for the node this cache belongs to.
    const std::optional<DevicePlacement>& placementOf(const QTransform& toDevice, const QRectF& local) const
    {
        return m_placements.of(toDevice, local);
    }

private:
    const DevicePlacement* placementFor(const QTransform& toDevice, const QRectF& local) const;

    static QImage drawn(const DevicePlacement& placement, QPainter::RenderHints hints, const Draw& draw);
    bool takePrepared(const DevicePlacement& placement, QPainter::RenderHints hints);

    struct Kept {
        QImage image;
        std::optional<DevicePlacement> placement;
    };
    struct Prepared {
        DevicePlacement placement;
        QPainter::RenderHints hints;
        std::future<QImage> image;
    };
    PaintTarget::Each<Kept> m_kept;
    std::optional<Prepared> m_prepared; // for the screen
    PlacementMemo m_placements;
};

} // namespace ink
