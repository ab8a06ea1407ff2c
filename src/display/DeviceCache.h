#pragma once

#include "display/DevicePlacement.h"
#include "display/PaintTarget.h"
#include "display/PlacementMemo.h"

#include <QImage>
#include <functional>
#include <optional>

class QPainter;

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
    // DevicePlacement::of, for the node this cache belongs to.
    const std::optional<DevicePlacement>& placementOf(const QTransform& toDevice, const QRectF& local) const
    {
        return m_placements.of(toDevice, local);
    }

private:
    const DevicePlacement* placementFor(const QTransform& toDevice, const QRectF& local) const;

    struct Kept {
        QImage image;
        std::optional<DevicePlacement> placement;
    };
    PaintTarget::Each<Kept> m_kept;
    PlacementMemo m_placements;
};

} // namespace ink
