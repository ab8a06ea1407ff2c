#pragma once

#include "display/DevicePlacement.h"

#include <QRectF>
#include <QTransform>
#include <optional>

namespace ink {

// DevicePlacement::of for one node, kept for the last transform and rectangle it was asked about: a
// node that stays where it is is looked at by every repaint's tracking and painted again, and
// working its placement out afresh each time costs more than the look. The answer is the one of()
// gives, as the inputs compare bit for bit.
class PlacementMemo {
public:
    const std::optional<DevicePlacement>& of(const QTransform& toDevice, const QRectF& local) const;

private:
    static bool same(const QTransform& a, const QTransform& b);
    static bool same(const QRectF& a, const QRectF& b);

    mutable bool m_known = false;
    mutable QTransform m_toDevice;
    mutable QRectF m_local;
    mutable std::optional<DevicePlacement> m_placement;
};

} // namespace ink
