#pragma once

#include "display/DeviceCache.h"
#include "display/Node.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace ink {

// A node that shows an SVG drawing stretched over the local rectangle (0, 0, width, height). Like a
// picture it takes no pointer input of its own: a hit on its rectangle is a hit on its parent.
//
// The drawing is rasterized once per device scale and then drawn as an image. The cached scale is
// rounded up to the next eighth of an octave, so that a node growing in a tween is rasterized a
// handful of times rather than at every frame, and is only ever shrunk (never blown up) on screen.
// That image is kept once more as device pixels where it lands, so a drawing that stays where it
// is costs a copy a paint.
class SvgArt : public Node {
public:
    // source: an SVG file path, usually a resource (":/assets/page.svg"). A file that cannot be read
    // or parsed shows nothing and still has its rectangle.
    SvgArt(const QString& source, const QSizeF& size);
    ~SvgArt() override;

    const QString& source() const { return m_source; }
    QSizeF size() const { return m_size; }
    bool isValid() const;

    QRectF contentBounds() const override;
    bool isInteractive() const override { return false; }
    void paintContent(QPainter& painter) const override;
    // Resampled when it is not copied from its device cache.
    QRectF wholePaintArea(const QTransform& toTarget) const override;

    // The scale the cache uses for a device scale: exact powers of 2^(1/8), never below the input.
    static double cacheScale(double deviceScale);

private:
    struct Cache {
        QImage image;
        double scaleX = 0;
        double scaleY = 0;
    };
    void ensureCache(double scaleX, double scaleY) const;
    void drawScaled(QPainter& painter) const;

    QString m_source;
    QSizeF m_size;
    std::unique_ptr<QSvgRenderer> m_renderer;
    mutable Cache m_cache;
    mutable DeviceCache m_deviceCache;
};

} // namespace ink
