#pragma once

#include "display/DeviceCache.h"
#include "display/Node.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

class QSvgRenderer;

namespace ink {

// An SVG drawing shown in one colour, stretched over the local rectangle (0, 0, width, height): every
// pixel takes the tint's red, green and blue and keeps the drawing's own opacity, so the outline and
// the transparency stay and the drawing's colours do not. Black at first.
//
// Unlike SvgArt it takes the pointer itself, wherever the drawing is not fully transparent, so that a
// press on it names it rather than its parent (the palette's atoms are recognised that way).
class TintedArt : public Node {
public:
    // A file that cannot be read or parsed shows nothing and is never hit.
    TintedArt(const QString& source, const QSizeF& size);
    ~TintedArt() override;

    std::uint32_t tint() const { return m_tint; } // 0xRRGGBB
    void setTint(std::uint32_t rgb);

    QRectF contentBounds() const override;
    bool hitsContent(const QPointF& local) const override;
    void paintContent(QPainter& painter) const override;
    // Resampled when it is not copied from its device cache.
    QRectF wholePaintArea(const QTransform& toTarget) const override;

private:
    QImage render(double scaleX, double scaleY) const; // the drawing in the tint
    void drawScaled(QPainter& painter) const;
    struct Cache {
        QImage image;
        double scaleX = 0;
        double scaleY = 0;
    };

    QSizeF m_size;
    std::unique_ptr<QSvgRenderer> m_renderer;
    std::uint32_t m_tint = 0x000000;
    QImage m_hitMask; // the drawing at one pixel per unit; only its alpha is read
    mutable Cache m_cache;
    mutable DeviceCache m_deviceCache;
};

} // namespace ink
