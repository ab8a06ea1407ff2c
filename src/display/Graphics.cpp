#include "display/Graphics.h"

#include "display/DevicePlacement.h"
#include "display/GraphicsCache.h"
#include "display/GrowGently.h"
#include "display/PieceSource.h"
#include "display/VectorPiece.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace ink {

namespace {

double unitInterval(double alpha)
{
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
}

QColor colourOf(std::uint32_t rgb, double alpha)
{
    QColor colour = QColor::fromRgb(rgb & 0xFFFFFF);
    colour.setAlphaF(static_cast<float>(unitInterval(alpha)));
    return colour;
}

// The newest pieces stay kept even once rasterized: a hit test under the pointer meets them first,
// and finds them without their source drawing them again.
constexpr std::size_t keptRecent = 64;

// Pieces go this many at a time: each time, the ones kept move to the front of the list.
constexpr std::size_t letGoBatch = 64;

// Bounds in eighths of a unit, rounded outwards; unknown when they do not fit 16 bits.
constexpr double looseScale = 8;

template <typename Bounds> Bounds looseBounds(const QRectF& exact)
{
    const double left = std::floor(exact.left() * looseScale), top = std::floor(exact.top() * looseScale);
    const double right = std::ceil(exact.right() * looseScale),
                 bottom = std::ceil(exact.bottom() * looseScale);
    const double limit = INT16_MAX;
    if (std::max({ -left, -top, right, bottom }) > limit)
        return { INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN };
    return { std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom) };
}

template <typename Bounds> bool mayHold(const Bounds& bounds, const QPointF& point)
{
    if (bounds.left > bounds.right)
        return true;
    const QPointF at = point * looseScale;
    return at.x() >= bounds.left && at.x() <= bounds.right && at.y() >= bounds.top && at.y() <= bounds.bottom;
}

} // namespace

Graphics::Graphics()
    : Node(NodeKind::Shape)
    , m_cache(std::make_unique<GraphicsCache>())
{
}

Graphics::~Graphics() = default;

void Graphics::setBlendMode(BlendMode mode)
{
    if (mode != m_blendMode)
        markContentChanged();
    m_blendMode = mode;
}

// Counts a command whose numbers are usable; a command with a coordinate that is not finite
// would poison the geometry and is dropped.
bool Graphics::record(std::initializer_list<double> numbers)
{
    if (!std::all_of(numbers.begin(), numbers.end(), [](double n) { return std::isfinite(n); }))
        return false;
    ++m_commandCount;
    ++m_edits;
    return true;
}

void Graphics::lineStyle(double width, std::uint32_t colour, double alpha)
{
    record({});
    const double penWidth = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    m_lineStyle = QPen(colourOf(colour, alpha), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    breakOutline();
}

void Graphics::lineStyleNone()
{
    record({});
    m_lineStyle.reset();
    breakOutline();
}

void Graphics::moveTo(double x, double y)
{
    if (!record({ x, y }))
        return;
    m_pen = QPointF(x, y);
    if (m_filling)
        m_pieces.back().moveFillTo(m_pen);
    else
        closePiece();
}

void Graphics::lineTo(double x, double y)
{
    if (!record({ x, y }))
        return;
    const QPointF to(x, y);
    if (VectorPiece* piece = segmentTarget())
        piece->lineTo(m_pen, to, m_lineStyle);
    m_pen = to;
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY)
{
    if (!record({ controlX, controlY, anchorX, anchorY }))
        return;
    const QPointF anchor(anchorX, anchorY);
    if (VectorPiece* piece = segmentTarget())
        piece->quadTo(m_pen, QPointF(controlX, controlY), anchor, m_lineStyle);
    m_pen = anchor;
}

void Graphics::beginFill(std::uint32_t colour, double alpha)
{
    record({});
    closePiece();
    m_pieces.push_back(VectorPiece::filled(colourOf(colour, alpha), m_pen));
    m_lastOpen = true;
    m_filling = true;
}

void Graphics::endFill()
{
    record({});
    if (m_filling)
        closePiece();
}

// The cache is told what was there, so that a layer drawn again the same way keeps its pixels;
// a layer that let pieces go starts afresh instead (its source's drawings are not drawn again the
// same way after a clear).
void Graphics::clear()
{
    if (m_letGo > 0) {
        m_cache->release();
        m_pieces.clear();
    } else {
        m_cache->restart(m_pieces);
    }
    m_letGo = 0;
    m_letGoBounds = {};
    m_source.reset();
    for (Prepared& place : m_prepared)
        place.cache->release();
    m_closedBounds = QRectF();
    m_boundsCounted = 0;
    m_index.clear();
    m_heldFrom = SIZE_MAX;
    ++m_clears;
    ++m_clearsSinceTaken;
    m_lastOpen = false;
    m_filling = false;
    m_lineStyle.reset();
    m_pen = QPointF();
    m_commandCount = 0;
}

std::optional<Graphics::Checkpoint> Graphics::checkpoint() const
{
    if (m_lastOpen || m_filling)
        return std::nullopt;
    return Checkpoint { pieceCount(), m_commandCount, m_clears, m_pen, m_lineStyle };
}

// Pieces already shown or rasterized that are taken back make the caches start afresh.
bool Graphics::rewind(const Checkpoint& to)
{
    if (to.clears != m_clears || to.pieces > pieceCount())
        return false;
    if (to.pieces < m_letGo)
        takeBack();
    if (m_source && to.pieces < m_sourceEnd) {
        if (to.pieces <= m_sourceFirst)
            m_source.reset();
        else
            m_sourceEnd = to.pieces;
    }
    if (to.pieces < m_takenClosed) {
        markContentChanged();
        m_takenClosed = to.pieces;
    }
    if (to.pieces < m_boundsCounted) {
        m_closedBounds = QRectF();
        m_boundsCounted = 0;
    }
    if (to.pieces < m_index.size()) {
        std::vector<QRectF> filed;
        for (std::size_t i = to.pieces; i < m_index.size(); ++i)
            filed.push_back(kept(i).bounds());
        m_index.removeLast(filed);
    }
    m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(to.pieces - m_letGo), m_pieces.end());
    m_lastOpen = false;
    m_filling = false;
    m_pen = to.pen;
    m_lineStyle = to.lineStyle;
    m_commandCount = to.commands;
    ++m_edits;
    return true;
}

void Graphics::reset()
{
    clear();
    m_cache->release();
    m_blendMode = BlendMode::Normal;
    markContentChanged();
}

// A new line style starts a new outline: inside a fill the fill goes on, outside one the stroked
// path so far is final.
void Graphics::breakOutline()
{
    if (m_filling)
        m_pieces.back().endOutline();
    else
        closePiece();
}

void Graphics::closePiece()
{
    if (m_lastOpen)
        m_pieces.back().shrink();
    m_lastOpen = false;
    m_filling = false;
}

// Where a line or curve goes: into the open fill, or into the open stroked path (begun here when
// there is none), or nowhere when nothing would show it.
VectorPiece* Graphics::segmentTarget()
{
    if (m_filling)
        return &m_pieces.back();
    if (!m_lineStyle)
        return nullptr;
    if (!m_lastOpen) {
        m_pieces.push_back(VectorPiece::stroked());
        m_lastOpen = true;
    }
    return &m_pieces.back();
}

// An invert layer is inverted through a mask of its coverage, as on screen, so that overlapping
// pieces invert a pixel once; a cache of its own that lives for this one paint makes that mask.
void Graphics::paintAll(QPainter& painter) const
{
    takeBack();
    if (m_blendMode == BlendMode::Invert) {
        GraphicsCache mask;
        mask.paint(painter, m_pieces, {}, BlendMode::Invert);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const VectorPiece& piece : m_pieces)
        piece.paint(painter, BlendMode::Normal);
    painter.restore();
}

std::size_t Graphics::pieceCount() const
{
    return m_letGo + m_pieces.size();
}

const VectorPiece& Graphics::kept(std::size_t piece) const
{
    return m_pieces[piece - m_letGo];
}

std::size_t Graphics::closedCount() const
{
    return pieceCount() - (m_lastOpen ? 1 : 0);
}

std::size_t Graphics::settledCount() const
{
    return std::min(closedCount(), m_heldFrom);
}

std::span<const VectorPiece> Graphics::settledPieces() const
{
    return std::span<const VectorPiece>(m_pieces).first(settledCount() - m_letGo);
}

std::span<const VectorPiece> Graphics::freshPieces() const
{
    return std::span<const VectorPiece>(m_pieces).subspan(settledCount() - m_letGo);
}

void Graphics::holdFrom(const Checkpoint& from)
{
    if (from.clears != m_clears)
        return;
    if (from.pieces < m_letGo)
        takeBack();
    if (from.pieces < m_takenClosed) {
        markContentChanged();
        m_takenClosed = from.pieces;
    }
    m_heldFrom = from.pieces;
}

Graphics::Prepared* Graphics::placeFor(const QTransform& toDevice, const QSize& device)
{
    return const_cast<Prepared*>(std::as_const(*this).placeFor(toDevice, device));
}

const Graphics::Prepared* Graphics::placeFor(const QTransform& toDevice, const QSize& device) const
{
    for (const Prepared& place : m_prepared) {
        if (place.toDevice == toDevice && place.device == device)
            return &place;
    }
    return nullptr;
}

void Graphics::prepareFor(const QTransform& toDevice, const QSize& device)
{
    if (Prepared* place = placeFor(toDevice, device))
        place->markTestOnly = false;
    else
        m_prepared.push_back({ toDevice, device, std::make_unique<GraphicsCache>(), false, {} });
}

namespace {

// The device pixels that lie wholly inside the clip, which is a rectangle there, a pixel in from its
// edges; the whole device without a clip, and nothing for a clip of another shape.
QRect surelyUnclipped(
    const QPainterPath& clip, bool clipIsRect, const QTransform& toDevice, const QSize& device)
{
    const QRect whole(QPoint(), device);
    if (clip.isEmpty())
        return whole;
    if (!clipIsRect || !DevicePlacement::turnsByQuarters(toDevice))
        return {};
    const QRectF on = toDevice.mapRect(clip.boundingRect());
    const QRect inner(QPoint(int(std::ceil(on.left())) + 1, int(std::ceil(on.top())) + 1),
        QPoint(int(std::floor(on.right())) - 2, int(std::floor(on.bottom())) - 2));
    return inner & whole;
}

} // namespace

void Graphics::prepareMarkTestFor(const QTransform& toDevice, const QSize& device)
{
    if (placeFor(toDevice, device))
        return;
    m_prepared.push_back({ toDevice, device, std::make_unique<GraphicsCache>(), true, clipPath() });
    m_prepared.back().cache->watchForMark(surelyUnclipped(clipPath(), clipIsRect(), toDevice, device));
}

// Drawn alone at full opacity in the normal blend mode, the layer copies the kept pixels unchanged
// onto the transparent device, and a pixel wholly inside its clip is not cut away.
bool Graphics::knownToMark(const QTransform& toDevice, const QSize& device) const
{
    const Prepared* place = placeFor(toDevice, device);
    return place && place->markTestOnly && place->clip == clipPath() && isVisible() && alpha() == 1
        && m_blendMode == BlendMode::Normal && place->cache->marked()
        && place->cache->drawnCount() <= settledCount();
}

bool Graphics::leftBehind(const Prepared& place)
{
    return place.markTestOnly && place.cache->marked();
}

GraphicsCache& Graphics::cacheFor(const QPainter& painter) const
{
    const Prepared* place
        = placeFor(painter.deviceTransform(), QSize(painter.device()->width(), painter.device()->height()));
    return place ? *place->cache : *m_cache;
}

void Graphics::keepPreparedUp() const
{
    for (const Prepared& place : m_prepared) {
        if (leftBehind(place))
            continue;
        const QRect device(QPoint(), place.device);
        takeBackFor(*place.cache, place.toDevice, device);
        place.cache->keepUp(place.toDevice, device, settledPieces(), m_blendMode, m_letGo);
    }
}

void Graphics::paintContent(QPainter& painter) const
{
    GraphicsCache& cache = cacheFor(painter);
    takeBackFor(
        cache, painter.deviceTransform(), QRect(0, 0, painter.device()->width(), painter.device()->height()));
    cache.paint(painter, settledPieces(), freshPieces(), m_blendMode, m_letGo);
    if (&cache == m_cache.get()) {
        keepPreparedUp();
        letGo();
    }
}

void Graphics::drawFrom(std::shared_ptr<const PieceSource> source, std::size_t first, std::size_t count)
{
    if (!source)
        return;
    const bool covered = !m_lineStyle && !m_lastOpen && !m_filling;
    if (covered && !sourceContinues(*source, first)) {
        takeBack();
        m_source = source;
        m_sourceFirst = pieceCount();
        m_sourceOwnFirst = first;
        m_sourceEnd = m_sourceFirst;
    }
    const std::size_t before = pieceCount();
    source->redraw(*this, first, count);
    if (covered && m_source == source && m_sourceEnd == before && pieceCount() == before + count
        && !m_lastOpen)
        m_sourceEnd = pieceCount();
}

bool Graphics::sourceContinues(const PieceSource& source, std::size_t first) const
{
    return m_source.get() == &source && m_sourceEnd == pieceCount()
        && first == m_sourceOwnFirst + (m_sourceEnd - m_sourceFirst);
}

// The source draws into a layer of its own, which starts as a new layer does.
std::vector<VectorPiece> Graphics::redrawn(std::size_t first, std::size_t count) const
{
    if (!m_scratch)
        m_scratch = std::make_unique<Graphics>();
    m_source->redraw(*m_scratch, m_sourceOwnFirst + (first - m_sourceFirst), count);
    std::vector<VectorPiece> pieces = std::move(m_scratch->m_pieces);
    m_scratch->m_pieces.clear();
    m_scratch->clear();
    return pieces;
}

// Only pieces that every cache has drawn and that every report has counted go, so that only a cache
// starting afresh, a paint of the whole, a hit test or a rewind needs them again.
void Graphics::letGo() const
{
    if (!m_source || m_sourceFirst != 0 || m_clearsSinceTaken != 0)
        return;
    std::size_t upTo = std::min({ m_sourceEnd, settledCount(), m_takenClosed, m_cache->drawnCount() });
    for (const Prepared& place : m_prepared) {
        if (!leftBehind(place))
            upTo = std::min(upTo, place.cache->drawnCount());
    }
    upTo = upTo > keptRecent ? upTo - keptRecent : 0;
    if (upTo < m_letGo + letGoBatch)
        return;
    countBounds(upTo);
    fileForHits(upTo);
    for (std::size_t i = m_letGo; i < upTo; ++i) {
        growGently(m_letGoBounds);
        m_letGoBounds.push_back(looseBounds<LooseBounds>(kept(i).bounds()));
    }
    m_pieces.erase(m_pieces.begin(), m_pieces.begin() + std::ptrdiff_t(upTo - m_letGo));
    m_letGo = upTo;
}

void Graphics::takeBack() const
{
    if (m_letGo == 0)
        return;
    std::vector<VectorPiece> pieces = redrawn(0, m_letGo);
    std::move(m_pieces.begin(), m_pieces.end(), std::back_inserter(pieces));
    m_pieces = std::move(pieces);
    m_letGo = 0;
    m_letGoBounds = {};
}

// A cache that starts afresh, or resumes before the pieces kept, needs the pieces let go.
void Graphics::takeBackFor(const GraphicsCache& cache, const QTransform& toDevice, const QRect& device) const
{
    const std::size_t resumes = cache.resumesAt(toDevice, device, m_blendMode);
    if (resumes < m_letGo || resumes > settledCount())
        takeBack();
}

QRectF Graphics::boundsOf(std::span<const VectorPiece> pieces) const
{
    QRectF bounds;
    for (const VectorPiece& piece : pieces)
        bounds = bounds.united(piece.bounds());
    return bounds;
}

void Graphics::countBounds(std::size_t upTo) const
{
    for (; m_boundsCounted < upTo; ++m_boundsCounted)
        m_closedBounds = m_closedBounds.united(kept(m_boundsCounted).bounds());
}

QRectF Graphics::contentBounds() const
{
    countBounds(closedCount());
    return m_lastOpen ? m_closedBounds.united(m_pieces.back().bounds()) : m_closedBounds;
}

// Since the last report the closed pieces have only grown, unless the layer was cleared. After one
// clear the cache holds the pieces its pixels show; the screen shows the same ones, since every
// report was followed by a paint or reported nothing. Beyond that the whole layer counts.
std::optional<QRectF> Graphics::takeContentChange()
{
    const bool wholeLayer = !Node::takeContentChange() || m_clearsSinceTaken > 1
        || (m_clearsSinceTaken == 1
            && (m_cache->shownCount() != m_takenClosed || !m_cache->keepsPixelsFor(settledPieces())));
    const std::span<const VectorPiece> closed = settledPieces();
    const QRectF openBounds = boundsOf(freshPieces());
    std::optional<QRectF> change;
    if (!wholeLayer && m_clearsSinceTaken == 0 && m_edits == m_takenEdits)
        change = QRectF();
    else if (!wholeLayer)
        change = boundsOf(closed.subspan(m_takenClosed - m_letGo)).united(m_takenOpen).united(openBounds);
    m_takenClosed = settledCount();
    m_takenEdits = m_edits;
    m_takenOpen = openBounds;
    m_clearsSinceTaken = 0;
    return change;
}

// A piece only holds points within its bounds, so the index's candidates are all that can.
bool Graphics::hitsContent(const QPointF& local) const
{
    fileForHits(closedCount());
    if (m_lastOpen && m_pieces.back().hits(local))
        return true;
    return m_index.any(local, [&](std::uint32_t i) { return pieceHits(i, local); });
}

void Graphics::fileForHits(std::size_t upTo) const
{
    for (std::size_t i = m_index.size(); i < upTo; ++i)
        m_index.add(kept(i).bounds());
}

// A piece let go is drawn again only when its bounds may hold the point.
bool Graphics::pieceHits(std::size_t piece, const QPointF& local) const
{
    if (piece >= m_letGo)
        return kept(piece).hits(local);
    if (!mayHold(m_letGoBounds[piece], local))
        return false;
    const std::vector<VectorPiece> again = redrawn(piece, 1);
    return !again.empty() && again.front().hits(local);
}

} // namespace ink
