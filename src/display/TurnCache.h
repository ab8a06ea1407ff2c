#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace ink {

// A node's drawing kept as an image for a transform that turns it by other than quarter turns, as a
// tween does: drawn once upright at the scale it lands at, rounded up to a scale step
// (scaleStepAtLeast), its pixels then turned by the nearest quarter turn, and put on the
// device through what is left of the transform. Each frame of a turn then costs one resampled copy,
// not the drawing itself. Around the drawing the image keeps a margin of transparent pixels, so the
// resampling alone softens its edge and the copy needs no antialiased outline. The image is made a
// little larger than it lands, so that a scale growing in a tween has the drawing drawn again only
// every few steps; its pixels are turned afresh when the quarter changes. The owner clears the cache
// when the drawing changes. Where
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
    // The next paint draws afresh; the image is let go of, a prepared one kept.
    void clear();

    // Has the image that a first paint through toDevice with these hints would make drawn off the UI
    // thread, by a draw that touches nothing the UI thread changes, so that the paint only copies. A
    // paint takes it when it serves that paint's scale as a kept image would; the owner lets it go
    // (forgetPrepared) when the drawing changes.
    void prepare(const QTransform& toDevice, const QRectF& local, QPainter::RenderHints hints, Draw draw);
    void forgetPrepared();

private:
    // The upright image: the drawing at a scale step over a local rectangle.
    struct Key {
        double scaleX = 0;
        double scaleY = 0;
        QRectF local;
        bool operator==(const Key&) const = default;
    };
    struct Turn {
        Key key;
        int quarters = 0; // clockwise
    };
    // The upright image and the tiles of it that are not wholly transparent (none when all of them).
    struct Upright {
        QImage image;
        std::vector<QRect> inkedTiles;
    };
    struct Prepared {
        Key key;
        QPainter::RenderHints hints;
        std::future<Upright> upright;
    };
    static std::optional<Turn> turnFor(const QTransform& toDevice, const QRectF& local);
    static bool covers(const Key& kept, const Key& needed);
    static Key roomyFor(const Key& needed);
    Key keptFor(const Key& needed, QPainter::RenderHints hints) const;
    static QTransform toUpright(const Key& key);
    static QSize uprightSize(const Key& key);
    QTransform toTurned(const Turn& turn) const;
    bool ensureImages(const Turn& turn, QPainter::RenderHints hints, const Draw& draw);
    bool drawUpright(const Key& key, QPainter::RenderHints hints, const Draw& draw);
    bool takePrepared(const Key& key, QPainter::RenderHints hints);
    void keep(const Key& key, Upright upright);
    static std::optional<Upright> makeUpright(const Key& key, QPainter::RenderHints hints, const Draw& draw);
    static std::vector<QRect> findInkedTiles(const QImage& image);
    static bool isTransparent(const QImage& image, const QRect& tile);
    void clipToInkedTiles(QPainter& painter, const QTransform& uprightToDevice) const;
    static QTransform worldToDevice(const QPainter& painter);

    QImage m_upright;
    std::optional<Key> m_key;
    // The upright image turned by m_quarters, by moving its pixels.
    QImage m_turned;
    int m_quarters = 0;
    // The upright image's tiles that are not wholly transparent; none when all of them.
    std::vector<QRect> m_inkedTiles;
    std::optional<Prepared> m_prepared;
};

} // namespace ink
