#pragma once

#include "display/BlendMode.h"
#include "display/Node.h"
#include "display/PieceIndex.h"

#include <QPen>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ink {

class GraphicsCache;
class PieceSource;
class VectorPiece;

// A retained vector layer: it keeps what it was told to draw and shows it through whatever
// transform it is drawn with. Coordinates are the layer's own; colours are 0xRRGGBB, alphas run
// from 0 to 1.
//
// Rules: clear() removes all drawing and resets the line style to none. A line style applies to
// everything drawn after it until the next line style or clear; with none, lines leave no mark and
// fills have no outline. Line styles have round caps and joins, and their width scales with the
// transform. Lines and curves between beginFill() and endFill() make one area, filled even-odd and
// closed automatically (the closing edge gets no outline); a fill starts at the pen position (the
// origin after a clear). A zero-length line shows as a dot. Commands with coordinates that are not
// finite are ignored.
//
// On screen the layer is shown from a cache of its rasterized pieces, so that a frame after a few
// commands were appended costs only those commands, and so does a frame that clears the layer and
// draws the same pieces again before those commands; see GraphicsCache. The node's alpha therefore
// applies to the finished pieces as one picture rather than to each piece. With the blend mode
// Invert the layer inverts each pixel it covers once, however its pieces overlap.
class Graphics : public Node {
public:
    Graphics();
    ~Graphics() override;

    void lineStyle(double width, std::uint32_t colour, double alpha = 1);
    void lineStyleNone();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY); // quadratic
    void beginFill(std::uint32_t colour, double alpha = 1);
    void endFill();
    void clear();
    // Back to the state of a new layer: cleared, blend mode normal.
    void reset();

    // Where the drawing stands between two pieces, for rewind() to come back to.
    struct Checkpoint {
        std::size_t pieces = 0;
        std::size_t commands = 0;
        int clears = -1;
        QPointF pen;
        std::optional<QPen> lineStyle;
    };
    // Only between pieces: not inside a fill, and not while a stroked path is open.
    std::optional<Checkpoint> checkpoint() const;
    // Takes back everything drawn since the checkpoint, as if it had never been drawn; the pen and
    // the line style are the checkpoint's again. A line whose end is drawn again every frame (the
    // marker's) so costs only its end. False, with nothing changed, when the layer was cleared
    // since.
    bool rewind(const Checkpoint& to);
    // The pieces from the checkpoint on may still be taken back: rather than kept rasterized, they
    // are painted afresh at every showing, until a later hold lets them settle, so that taking them
    // back costs no more than drawing them. A clear ends the hold.
    void holdFrom(const Checkpoint& from);
    // Ends the hold: every closed piece is kept rasterized from the next showing on.
    void settle() { m_heldFrom = SIZE_MAX; }

    // Draws the source's pieces first to first + count - 1 (PieceSource::redraw). While the layer
    // keeps drawing the source's pieces in order, from its first piece on and with no line style,
    // it lets go of those it has rasterized for every place it is shown or prepared for, keeping
    // only what finds them for hit tests, and has the source draw them again when it needs them:
    // to rasterize them afresh, to paint them whole, to hit-test them, to take them back. Any other
    // drawing only ends what the source stands for. The layer keeps the source until a clear.
    void drawFrom(std::shared_ptr<const PieceSource> source, std::size_t first, std::size_t count);

    // The commands kept since the last clear.
    std::size_t commandCount() const { return m_commandCount; }
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode mode);

    // Renders every command afresh through the painter's transform with antialiasing, bypassing
    // the layer's caches.
    void paintAll(QPainter& painter) const;

    // A place the layer will be drawn into later (a raster it is committed to), given as the
    // transform from the layer to that device and the device's size. Every time the layer is shown,
    // the pieces closed since are also rasterized for each such place, so that drawing the layer
    // there costs only the pieces closed since the last showing, however long the drawing is. The
    // pixels are the ones a fresh rasterization there gives. A clear lets them go; the places stay.
    void prepareFor(const QTransform& toDevice, const QSize& device);
    // A place that the layer is drawn into only to learn whether it leaves any mark there (a
    // transparent raster tested for a pixel that is not). It is kept up like the others until its
    // pixels show a mark well inside the layer's clip, and then left as it is: later pieces cannot
    // take that mark away. A paint there still catches up, so the pixels stay the ones a fresh
    // rasterization gives; a place also prepared for a paint stays fully kept up.
    void prepareMarkTestFor(const QTransform& toDevice, const QSize& device);
    // Whether drawing the layer alone into a transparent device of a mark test place would leave a
    // pixel that is not transparent, as far as is known without drawing it: false means not known.
    bool knownToMark(const QTransform& toDevice, const QSize& device) const;

    QRectF contentBounds() const override;
    bool hitsContent(const QPointF& local) const override;
    void paintContent(QPainter& painter) const override;
    // Pieces appended show only where they lie; a layer cleared and drawn again with the pieces it
    // showed before those (a line rebuilt from its samples) shows anew only what follows them.
    std::optional<QRectF> takeContentChange() override;

private:
    bool record(std::initializer_list<double> numbers);
    void breakOutline();
    void closePiece();
    VectorPiece* segmentTarget();
    std::size_t pieceCount() const;
    std::size_t closedCount() const;
    std::size_t settledCount() const;
    const VectorPiece& kept(std::size_t piece) const;
    // The closed pieces that are kept rasterized, from piece m_letGo on, and the rest, shown afresh
    // at every paint.
    std::span<const VectorPiece> settledPieces() const;
    std::span<const VectorPiece> freshPieces() const;
    QRectF boundsOf(std::span<const VectorPiece> pieces) const;
    GraphicsCache& cacheFor(const QPainter& painter) const;
    struct Prepared;
    Prepared* placeFor(const QTransform& toDevice, const QSize& device);
    const Prepared* placeFor(const QTransform& toDevice, const QSize& device) const;
    // A mark test place that shows a mark: it is no longer kept up, and the pieces may go without it.
    static bool leftBehind(const Prepared& place);
    void keepPreparedUp() const;
    // The source's pieces: whether it stands for the next one, and the pieces it draws again.
    bool sourceContinues(const PieceSource& source, std::size_t first) const;
    std::vector<VectorPiece> redrawn(std::size_t first, std::size_t count) const;
    // Lets go of the settled pieces that every cache has rasterized, or takes them all back.
    void letGo() const;
    void takeBack() const;
    void takeBackFor(const GraphicsCache& cache, const QTransform& toDevice, const QRect& device) const;
    void countBounds(std::size_t upTo) const;
    void fileForHits(std::size_t upTo) const;
    bool pieceHits(std::size_t piece, const QPointF& local) const;

    // Pieces in drawing order, from piece m_letGo on: the ones before it were let go. Only the last
    // may still grow (m_lastOpen): an open fill, or a stroked path outside any fill; every other
    // piece is final. Letting pieces go and taking them back changes nothing that shows, so it
    // happens in const functions.
    mutable std::vector<VectorPiece> m_pieces;
    mutable std::size_t m_letGo = 0;
    // The bounds of the pieces let go, in eighths of a unit rounded outwards (or, beyond what 16
    // bits hold, unknown: left above right): what a hit test looks at first.
    struct LooseBounds {
        std::int16_t left, top, right, bottom;
    };
    mutable std::vector<LooseBounds> m_letGoBounds;
    // The source and the pieces it stands for, m_sourceFirst (its own piece m_sourceOwnFirst) up
    // to m_sourceEnd.
    std::shared_ptr<const PieceSource> m_source;
    std::size_t m_sourceFirst = 0;
    std::size_t m_sourceOwnFirst = 0;
    std::size_t m_sourceEnd = 0;
    mutable std::unique_ptr<Graphics> m_scratch; // where the source draws its pieces again
    bool m_lastOpen = false;
    bool m_filling = false;
    std::optional<QPen> m_lineStyle;
    QPointF m_pen;
    std::size_t m_commandCount = 0;
    std::uint64_t m_edits = 0; // every command and rewind, so that any change shows
    int m_clears = 0;
    std::size_t m_heldFrom = SIZE_MAX;
    BlendMode m_blendMode = BlendMode::Normal;
    std::unique_ptr<GraphicsCache> m_cache;
    struct Prepared {
        QTransform toDevice;
        QSize device;
        std::unique_ptr<GraphicsCache> cache;
        bool markTestOnly = false;
        QPainterPath clip; // the layer's clip when the mark test's area was found
    };
    std::vector<Prepared> m_prepared;
    // The bounds of the first m_boundsCounted closed pieces, so that the bounds of a long drawing
    // cost only the pieces closed since they were last asked for.
    mutable QRectF m_closedBounds;
    mutable std::size_t m_boundsCounted = 0;
    // The closed pieces filed for hit tests, the first m_index.size() of them.
    mutable PieceIndex m_index;
    // What takeContentChange last reported as shown: the commands, the closed pieces, the open
    // piece's bounds, and the clears since.
    std::uint64_t m_takenEdits = 0;
    std::size_t m_takenClosed = 0;
    QRectF m_takenOpen;
    int m_clearsSinceTaken = 0;
};

} // namespace ink
