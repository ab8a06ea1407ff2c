#include "display/PlacementMemo.h"

#include <bit>
#include <cstdint>

namespace ink {

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

const std::optional<DevicePlacement>& PlacementMemo::of(const QTransform& toDevice, const QRectF& local) const
{
    if (!m_known || !same(toDevice, m_toDevice) || !same(local, m_local)) {
        m_placement = DevicePlacement::of(toDevice, local);
        m_toDevice = toDevice;
        m_local = local;
        m_known = true;
    }
    return m_placement;
}

// Bit for bit, unlike QTransform's and QRectF's own comparisons: a negative zero or a NaN is an input
// of its own.
bool PlacementMemo::same(const QTransform& a, const QTransform& b)
{
    return sameBits(a.m11(), b.m11()) && sameBits(a.m12(), b.m12()) && sameBits(a.m13(), b.m13())
        && sameBits(a.m21(), b.m21()) && sameBits(a.m22(), b.m22()) && sameBits(a.m23(), b.m23())
        && sameBits(a.m31(), b.m31()) && sameBits(a.m32(), b.m32()) && sameBits(a.m33(), b.m33());
}

bool PlacementMemo::same(const QRectF& a, const QRectF& b)
{
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.width(), b.width())
        && sameBits(a.height(), b.height());
}

} // namespace ink
