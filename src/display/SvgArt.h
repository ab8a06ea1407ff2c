#pragma once

#include "display/DeviceCache.h"
#include "display/Node.h"
#include "display/PaintTarget.h"
#include "display/TurnCache.h"

#include <QImage>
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
// each frame of the turn costs one resampled copy rather than the vectors; a drawing about to turn
// has that image made beforehand, off the UI thread (prepareTurn).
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
    // A drawing that cannot be read shows nothing, however it was declared.
    bool isOpaque() const override { return Node::isOpaque() && isValid(); }
    bool isInteractive() const override { return m_input == ArtInput::Drawing; }
    bool hitsContent(const QPointF& local) const override;
    void paintContent(QPainter& painter) const override;
    // Resampled when it is not copied from its device cache.
    QRectF wholePaintArea(const QTransform& toTarget) const override;

    // While hidden, the drawing is rasterized off the UI thread for the scale it would be painted at,
    // so that showing it costs no more than a copy. For large drawings shown all at once.
    void setPreparedWhileHidden(bool prepared) { m_preparedWhileHidden = prepared; }
    void prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const override;
    // About to be turned, the drawing has its turn image made off the UI thread.
    void prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const override;

    // The scale the cache uses for a device scale: exact powers of 2^(1/8), never below the input.
    static double cacheScale(double deviceScale);

private:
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
    // The drawing's image at a scale.
    using ImageAt = std::function<QImage(double scaleX, double scaleY)>;
    static QImage render(QSvgRenderer& renderer, const Drawing& drawing, double scaleX, double scaleY);
    QImage render(double scaleX, double scaleY) const;
    Drawing drawing() const;
    void ensureCache(double scaleX, double scaleY) const;
    void drawScaled(QPainter& painter) const;
    static void drawScaled(QPainter& painter, const Drawing& drawing, const ImageAt& imageAt,
        const std::function<void(QPainter&)>& vectors);
    bool copiesScaleCache(QPainter& painter, const QTransform& toDevice) const;
    std::optional<std::pair<double, double>> copiedScale(const QTransform& toDevice) const;
    void prepareScaleCache(const QTransform& toTarget) const;
    std::function<void(QPainter&)> drawnOffThread() const;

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
    mutable std::future<QImage> m_prepared; // rendering off the UI thread at m_preparedScale
    mutable std::pair<double, double> m_preparedScale;
    mutable DeviceCache m_deviceCache;
    mutable TurnCache m_turnCache;
};

} // namespace ink
