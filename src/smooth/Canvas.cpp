#include "smooth/Canvas.h"

#include "display/Graphics.h"
#include "smooth/Stroke.h"

namespace ink {

namespace {

constexpr double hiddenHitAreaAlpha = 0;
constexpr double shownHitAreaAlpha = 0.05;

} // namespace

Canvas::Canvas(const QRectF& rect)
    : m_container(make<Node>())
    , m_hitArea(make<Graphics>())
{
    m_container->addChild(m_hitArea);
    setRect(rect);
    const Listener handler = [this](Event& event) { mouseHandler(event); };
    m_press = m_container->addEventListener(EventType::PointerDown, handler);
    m_release = m_container->addEventListener(EventType::PointerUp, handler);
}

// The container may outlive its canvas on a panel; the subscriptions end with the canvas.
Canvas::~Canvas()
{
    flush();
}

void Canvas::setRect(const QRectF& rect)
{
    m_rect = rect;
    drawHitArea();
}

void Canvas::setDebug(Debug debug)
{
    m_debug = debug;
    drawHitArea();
}

// A fill of alpha 0 leaves no mark on screen or in a raster, yet hit testing counts it.
void Canvas::drawHitArea()
{
    m_hitArea->clear();
    m_hitArea->moveTo(m_rect.left(), m_rect.top());
    m_hitArea->beginFill(0, m_debug == Debug::ShowHitArea ? shownHitAreaAlpha : hiddenHitAreaAlpha);
    m_hitArea->lineTo(m_rect.right(), m_rect.top());
    m_hitArea->lineTo(m_rect.right(), m_rect.bottom());
    m_hitArea->lineTo(m_rect.left(), m_rect.bottom());
    m_hitArea->lineTo(m_rect.left(), m_rect.top());
    m_hitArea->endFill();
}

// A press starts a stroke without a point; the first move brings the press point and its own. A
// release only reaches here when it is over the container, so a stroke released elsewhere is left
// uncached.
void Canvas::mouseHandler(Event& event)
{
    if (event.type == EventType::PointerDown) {
        m_pressPoint = event.localPos();
        m_currentStroke = make<Stroke>(*this);
        m_strokes.push_back(m_currentStroke);
        m_container->addChild(m_currentStroke);
        if (!m_moves.active())
            m_moves = m_container->addEventListener(
                EventType::PointerMove, [this](Event& move) { drawStroke(move); });
        return;
    }
    if (m_currentStroke)
        m_currentStroke->cachePath();
    m_moves.reset();
}

// Registered only while a stroke is current: from its press to its release or the next flush.
void Canvas::drawStroke(Event& event)
{
    if (m_currentStroke->handles().isEmpty())
        m_currentStroke->setHandles({ m_pressPoint });
    const QPointF at = event.localPos();
    m_currentStroke->addPoint(at.x(), at.y());
}

void Canvas::flush()
{
    m_moves.reset();
    m_currentStroke.reset();
    for (const std::shared_ptr<Stroke>& stroke : m_strokes) {
        m_container->removeChild(stroke.get());
        stroke->flush();
    }
    m_strokes.clear();
}

void Canvas::refreshCache()
{
    for (const std::shared_ptr<Stroke>& stroke : m_strokes)
        stroke->cachePath();
}

} // namespace ink
