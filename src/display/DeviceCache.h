#pragma once

#include "display/DevicePlacement.h"
#include "display/PaintTarget.h"
#include "display/PlacementMemo.h"

#include <QImage>
#include <QPainter>
#include <functional>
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
    // The next paint draws afresh.
    void clear();
    // Whether painting the local rectangle through the transform is a copy from the cache.
    bool copies(const QTransform& toDevice, const QRectF& local) const;
    // Where the cache keeps the local rectangle painted through the transform; null when it is drawn
    // directly.
    const DevicePlacement* placementFor(const QTransform& toDevice, const QRectF& local) const;
    // The image the cache keeps for the placement, drawn with the hints as a paint draws it; null when
    // it cannot be allocated. On any thread, when draw touches only what it holds.
    static QImage drawing(const DevicePlacement& placement, QPainter::RenderHints hints, const Draw& draw);
    // Whether the current target's paint through the placement is a copy of what the cache holds.
    bool holds(const DevicePlacement& placement) const;
    // The image drawn for the placement elsewhere (drawing) stands in the cache for the current target.
    void keep(const DevicePlacement& placement, QImage image);
    // DevicePlacement::of, for the node this cache belongs to.
    const std::optional<DevicePlacement>& placementOf(const QTransform& toDevice, const QRectF& local) const
    {
        return m_placements.of(toDevice, local);
    }

private:
    struct Kept {
        QImage image;
        std::optional<DevicePlacement> placement;
    };
    PaintTarget::Each<Kept> m_kept;
    PlacementMemo m_placements;
};

} // namespace ink
