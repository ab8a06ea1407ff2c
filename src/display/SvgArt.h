#pragma once

#include "display/DeviceCache.h"
#include "display/Node.h"
#include "display/PaintTarget.h"
#include "display/TurnCache.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>

class QSvgRenderer;

namespace ink {

// Who takes a press on a drawing.
enum class ArtInput {
    Parent, // as on a picture: a hit on its rectangle is a hit on its parent
    Drawing, // the drawing itself, wherever it is not fully transparent
};

// A node that shows an SVG drawing stretched over the local rectangle (0, 0, width, height), in its
// own colours or in one tint.
//
// The drawing is rasterized once per device scale (for the screen and for pictures made of the tree
// apart) and then drawn as an image. The cached scale is
// rounded up to the next eighth of an octave, so that a node growing in a tween is rasterized a
// handful of times rather than at every frame, and is only ever shrunk (never blown up) on screen.
// That image is kept once more as device pixels where it lands, so a drawing that stays where it
// is costs a copy a paint, and, while a tween turns the drawing, once more turned (TurnCache), so that
// each frame of the turn costs one resampled copy rather than the vectors.
class SvgArt : public Node {
public:
    // source: an SVG file path, usually a resource (":/assets/page.svg"). A file that cannot be read
    // or parsed shows nothing, is never hit and still has its rectangle.
    SvgArt(const QString& source, const QSizeF& size, ArtInput input = ArtInput::Parent);
    ~SvgArt() override;

    const QString& source() const { return m_source; }
    QSizeF size() const { return m_size; }
    bool isValid() const;

    // Shows the drawing in one colour (0xRRGGBB): every pixel takes the tint's red, green and blue
    // and keeps the drawing's own opacity, so the outline and the transparency stay and the
    // drawing's colours do not.
    void setTint(std::uint32_t rgb);
    bool isTinted() const { return m_tinted; }
    std::uint32_t tint() const { return m_tint; }

    QRectF contentBounds() const override;
    bool isInteractive() const override { return m_input == ArtInput::Drawing; }
    bool hitsContent(const QPointF& local) const override;
    void paintContent(QPainter& painter) const override;
    // Resampled when it is not copied from its device cache.
    QRectF wholePaintArea(const QTransform& toTarget) const override;

    // While hidden, the drawing is rasterized off the UI thread for the scale it would be painted at,
    // so that showing it costs no more than a copy. For large drawings shown all at once.
    void setPreparedWhileHidden(bool prepared) { m_preparedWhileHidden = prepared; }
    void prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const override;
    // Off the UI thread too: the image at the scale step, and the device pixels where it lands.
    void prepareContent(const QPainter& model) const override;
    // About to be turned, the drawing has its turn image made off the UI thread.
    void prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const override;

    // The scale the cache uses for a device scale: exact powers of 2^(1/8), never below the input.
    static double cacheScale(double deviceScale);

private:
    using Scale = std::pair<double, double>;
    struct Cache {
        QImage image;
        double scaleX = 0;
        double scaleY = 0;
    };
    struct Drawing {
        QString source;
        QSizeF size;
        bool tinted;
        std::uint32_t tint;
    };
    // What a worker made for one target: the drawing at a scale step and, for a placement, the device
    // pixels a paint through it keeps.
    struct Prepared {
        QImage scaled;
        QImage device;
    };
    struct Pending {
        Scale scale;
        std::optional<DevicePlacement> placement; // when the device pixels are made too
        QPainter::RenderHints hints;
        std::future<Prepared> result;
    };
    static QImage render(QSvgRenderer& renderer, const Drawing& drawing, double scaleX, double scaleY);
    QImage render(double scaleX, double scaleY) const;
    void ensureCache(double scaleX, double scaleY) const;
    void drawScaled(QPainter& painter) const;
    static void drawStep(QPainter& painter, const QImage& image, const Scale& scale);
    // The drawing's image at a scale step.
    using ImageAt = std::function<QImage(const Scale& scale)>;
    static void drawScaled(QPainter& painter, const Drawing& drawing, const ImageAt& imageAt,
        const std::function<void(QPainter&)>& vectors);
    Drawing drawing() const;
    static bool fits(const QSizeF& size, const Scale& scale);
    bool prepareFor(const QTransform& toDevice, QPainter::RenderHints hints) const;
    bool copiesScaleCache(QPainter& painter) const;
    std::optional<Scale> exactStep(const DevicePlacement& placement) const;
    static Scale stepScale(const QTransform& toDevice);
    bool fitsCache(const Scale& scale) const;
    void prepare(const Scale& scale, const std::optional<DevicePlacement>& placement,
        QPainter::RenderHints hints) const;
    void takePrepared(
        const Scale& scale, const DevicePlacement* placement, QPainter::RenderHints hints) const;
    QImage shared(const QImage& image, const Scale& scale) const;

    QString m_source;
    QSizeF m_size;
    ArtInput m_input;
    std::shared_ptr<QSvgRenderer> m_renderer; // shared by the nodes showing the same resource
    bool m_tinted = false;
    std::uint32_t m_tint = 0x000000;
    // With ArtInput::Drawing: the drawing at one pixel per unit, read for its alpha.
    mutable QImage m_hitMask;
    mutable PaintTarget::Each<Cache> m_caches;
    bool m_preparedWhileHidden = false;
    mutable PaintTarget::Each<Pending> m_pending; // made off the UI thread, not yet painted
    mutable DeviceCache m_deviceCache;
    mutable TurnCache m_turnCache;
};

} // namespace ink
