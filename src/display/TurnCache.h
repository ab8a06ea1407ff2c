#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <optional>
#include <vector>

namespace ink {

// A node's drawing kept as an image for a transform that turns it by other than quarter turns, as a
// tween does: drawn once at the scale it lands at, rounded up to a scale step (scaleStepAtLeast), and
// turned by the nearest quarter turn, then put on the
// device through what is left of the transform. Each frame of a turn then costs one resampled copy,
// not the drawing itself. Around the drawing the image keeps a margin of transparent pixels, so the
// resampling alone softens its edge and the copy needs no antialiased outline. The image is made
// afresh when the scale or the quarter changes; the owner clears it when the drawing changes. Where
// the image is wholly transparent (inside a frame's line), the copy is clipped away.
class TurnCache {
public:
    // Paints the content in local coordinates, through the painter it is given.
    using Draw = std::function<void(QPainter&)>;

    // Whether painting the local rectangle through the transform is drawn from the cache: a turn by
    // other than quarter turns, with no shear nor mirror, into an image that is not too large.
    static bool serves(const QTransform& toDevice, const QRectF& local);
    // Where the cache does not serve, the content is drawn directly. The copy is smoothed when the
    // painter's SmoothPixmapTransform hint asks for it.
    void paint(QPainter& painter, const QRectF& local, const Draw& draw);
    // The next paint draws afresh; the image is let go of.
    void clear();

private:
    struct Key {
        double scaleX = 0;
        double scaleY = 0;
        int quarters = 0;
        QRectF local;
        bool operator==(const Key&) const = default;
    };
    static std::optional<Key> keyFor(const QTransform& toDevice, const QRectF& local);
    static QTransform toImage(const Key& key);
    static QSize imageSize(const Key& key);
    bool ensureImage(const Key& key, QPainter::RenderHints hints, const Draw& draw);
    void findInkedTiles();
    bool isTransparent(const QRect& tile) const;
    void clipToInkedTiles(QPainter& painter, const QTransform& imageToDevice) const;
    static QTransform worldToDevice(const QPainter& painter);

    QImage m_image;
    std::optional<Key> m_key;
    // The image's tiles that are not wholly transparent, in image pixels; none when all of them.
    std::vector<QRect> m_inkedTiles;
};

} // namespace ink
