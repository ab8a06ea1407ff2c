#include "app/HostWindow.h"

#include "app/AppContext.h"
#include "app/StageView.h"
#include "display/TextField.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace ink {

namespace {

// Off unless QT_LOGGING_RULES="inkvale.input.debug=true": the Xvfb check reads it.
Q_LOGGING_CATEGORY(lcInput, "inkvale.input", QtInfoMsg)

constexpr double wheelStepFactor = 1.1; // the zoom of one wheel notch with Ctrl held
const QColor barColor(0x20, 0x20, 0x20);

QString eventName(EventType type)
{
    switch (type) {
    case EventType::PointerDown:
        return QStringLiteral("down");
    case EventType::PointerMove:
        return QStringLiteral("move");
    case EventType::PointerUp:
        return QStringLiteral("up");
    default:
        return {};
    }
}

} // namespace

HostWindow::HostWindow(AppContext& context)
    : m_context(context)
    , m_frameLoop(context.clock(), [this] { onFrames(); })
{
    setTitle(QStringLiteral("Inkvale"));
    const Stage& stage = context.stage();
    const QSizeF room = screen() ? QSizeF(screen()->availableSize()) * 0.9
                                 : QSizeF(stage.stageWidth(), stage.stageHeight());
    const double scale = std::min(1.0, StageView::fit(stage, room).m11());
    resize(qRound(stage.stageWidth() * scale), qRound(stage.stageHeight() * scale));
    m_frameLoop.start();
    // Qt may tell the application, not the window, that the pen left.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QTransform HostWindow::stageToWindow() const
{
    return StageView::fit(m_context.stage(), size());
}

QPointF HostWindow::toStage(const QPointF& windowPos) const
{
    return stageToWindow().inverted().map(windowPos);
}

// The region is what the frames changed, or what the window system lost (at the first show, on a
// resize), in window coordinates.
void HostWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(QRect(QPoint(), size()), barColor);
    const Stage& stage = m_context.stage();
    const QTransform toWindow = stageToWindow();
    // Intersected with the region set above, so that nodes reaching past the stage's edge do not
    // paint over the bars.
    painter.setClipRect(
        toWindow.mapRect(QRectF(0, 0, stage.stageWidth(), stage.stageHeight())), Qt::IntersectClip);
    StageView::paint(painter, stage, toWindow, event->region());
}

// The input method follows the focused field: it shows while there is one, hears of every change of
// its text and caret, and is reset when the focus moves, so that no composition carries over.
void HostWindow::updateInputMethod()
{
    const TextField* field = m_context.focusedField();
    const InputMethodState state = field
        ? InputMethodState { field, field->text(), field->cursorPosition(), caretOnWindow(*field) }
        : InputMethodState {};
    // This runs after every batch of frames, so an unchanged state must end here or the input
    // method would be notified all the time.
    if (state == m_inputMethodState)
        return;
    const bool focusMoved = state.field != m_inputMethodState.field;
    m_inputMethodState = state;
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    if (focusMoved)
        inputMethod->reset();
    // A move of the focus can change whether input is enabled at all, which ImQueryInput does not
    // cover, so everything is queried again; within one field the text and caret queries are
    // enough.
    inputMethod->update(focusMoved ? Qt::ImQueryAll : Qt::ImQueryInput);
    if (focusMoved)
        inputMethod->setVisible(field != nullptr);
}

void HostWindow::onFrames()
{
    updateInputMethod();
    const QRegion changed = m_tracker.collect(m_context.stage(), stageToWindow(), QRect(QPoint(), size()));
    if (!changed.isEmpty())
        update(changed);
}

void HostWindow::pointer(EventType type, const QPointF& windowPos, std::optional<PenInput> pen)
{
    const QPointF at = toStage(windowPos);
    qCDebug(lcInput).noquote() << "pointer" << eventName(type) << at.x() << at.y();
    Stage& stage = m_context.stage();
    if (type == EventType::PointerDown)
        stage.pointerDown(at, pen);
    else if (type == EventType::PointerMove)
        stage.pointerMove(at, pen);
    else
        stage.pointerUp(at, pen);
}

// A mouse event is the pointer only when it is a mouse's own: not one the system or Qt made from a
// touch or a pen, not one a pen's driver sends as a mouse, and none while the pen touches.
bool HostWindow::fromTheMouse(const QMouseEvent& event) const
{
    const QPointingDevice* device = event.pointingDevice();
    const bool penDevice = device
        && (device->type() == QInputDevice::DeviceType::Stylus
            || device->type() == QInputDevice::DeviceType::Airbrush);
    return event.source() == Qt::MouseEventNotSynthesized && !penDevice && !m_pen;
}

void HostWindow::zoom(double scaleX, double scaleY, const QPointF& windowPos)
{
    const QPointF at = toStage(windowPos);
    qCDebug(lcInput).noquote() << "zoom" << scaleX << scaleY << at.x() << at.y();
    m_context.stage().zoomGesture(scaleX, scaleY, at);
}

// Touches and the pen reach us directly; mouse events made from them are left out.
void HostWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && fromTheMouse(*event))
        pointer(EventType::PointerDown, event->position());
}

void HostWindow::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && fromTheMouse(*event))
        pointer(EventType::PointerMove, event->position());
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && fromTheMouse(*event))
        pointer(EventType::PointerUp, event->position());
}

// The pen's tip or its eraser end is the pointer, with its pressure. Taken here, the event makes no
// mouse event of its own. Moves and the tip's release count only within a stroke begun here; any
// release that leaves the tip up ends the stroke.
void HostWindow::tabletEvent(QTabletEvent* event)
{
    event->accept();
    const PenInput pen { event->pressure(), event->pointerType() == QPointingDevice::PointerType::Eraser };
    if (event->type() == QEvent::TabletPress && event->button() == Qt::LeftButton) {
        m_pen = pen;
        pointer(EventType::PointerDown, event->position(), pen);
    } else if (event->type() == QEvent::TabletMove && (event->buttons() & Qt::LeftButton) && m_pen) {
        m_pen = pen;
        pointer(EventType::PointerMove, event->position(), pen);
    } else if (event->type() == QEvent::TabletRelease && event->button() == Qt::LeftButton && m_pen) {
        m_pen.reset();
        pointer(EventType::PointerUp, event->position(), pen);
    } else if (event->type() == QEvent::TabletRelease && !(event->buttons() & Qt::LeftButton)) {
        endPenStroke();
    }
}

// A pen whose release never came (lifted outside the window, gone out of range, the window left):
// its stroke ends where the stage last heard of it, and the mouse is the pointer again.
void HostWindow::endPenStroke()
{
    if (!m_pen)
        return;
    const PenInput pen = *std::exchange(m_pen, std::nullopt);
    Stage& stage = m_context.stage();
    if (stage.isPointerDown())
        stage.pointerUp(stage.pointerPosition(), pen);
}

// The first finger down is the pointer until it lifts; a second finger makes the pair a pinch. A
// window is its own scene, so scene positions are window positions. While the pen touches, a hand
// resting on the screen is no pointer.

void HostWindow::touchEvent(QTouchEvent* event)
{
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        if (m_primaryTouch >= 0)
            m_context.stage().pointerUp(m_context.stage().pointerPosition());
        m_primaryTouch = -1;
        m_pinch.track({});
        return;
    }
    std::vector<PinchTracker::Finger> fingers;
    for (const QEventPoint& point : event->points()) {
        if (point.state() == QEventPoint::Pressed && m_primaryTouch < 0 && !m_pen) {
            m_primaryTouch = point.id();
            pointer(EventType::PointerDown, point.scenePosition());
        } else if (point.id() == m_primaryTouch && point.state() == QEventPoint::Released) {
            m_primaryTouch = -1;
            pointer(EventType::PointerUp, point.scenePosition());
        } else if (point.id() == m_primaryTouch && point.state() == QEventPoint::Updated) {
            pointer(EventType::PointerMove, point.scenePosition());
        }
        if (point.state() != QEventPoint::Released)
            fingers.push_back({ point.id(), point.scenePosition() });
    }
    if (const auto step = m_pinch.track(fingers))
        zoom(step->scaleX, step->scaleY, step->centre);
}

void HostWindow::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0)
        return;
    // One notch is 120 units, and the power makes partial steps add up: 120 gives 1.1, two steps
    // of 60 give the same in total, and -120 gives 1 / 1.1, which undoes a notch.
    const double factor = std::pow(wheelStepFactor, event->angleDelta().y() / 120.0);
    zoom(factor, factor, event->position());
}

void HostWindow::keyPressEvent(QKeyEvent* event)
{
    m_context.stage().keyDown(event->key(), event->modifiers(), event->text());
}

bool HostWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        const double factor = 1.0 + gesture->value();
        if (gesture->gestureType() == Qt::ZoomNativeGesture && factor > 0)
            zoom(factor, factor, gesture->position());
        return true;
    }
    case QEvent::TabletLeaveProximity:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        endPenStroke();
        return QRasterWindow::event(event);
    case QEvent::InputMethod:
        m_context.stage().inputMethod(*static_cast<QInputMethodEvent*>(event));
        return true;
    case QEvent::InputMethodQuery:
        answerInputMethodQuery(*static_cast<QInputMethodQueryEvent*>(event));
        return true;
    default:
        return QRasterWindow::event(event);
    }
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::TabletLeaveProximity)
        endPenStroke();
    return QRasterWindow::eventFilter(watched, event);
}

QRectF HostWindow::caretOnWindow(const TextField& field) const
{
    // The left transform applies first: from the field to the stage, then from the stage to the
    // window.
    return (field.transformTo(nullptr) * stageToWindow()).mapRect(field.caretRect());
}

// The field holds no selection: the anchor is the caret.
void HostWindow::answerInputMethodQuery(QInputMethodQueryEvent& query) const
{
    const TextField* field = m_context.focusedField();
    // Whether input is enabled is answered even with no field focused, as false; the other answers
    // need a field.
    if (query.queries() & Qt::ImEnabled)
        query.setValue(Qt::ImEnabled, field != nullptr);
    query.accept();
    if (!field)
        return;
    const QString& text = field->text();
    const int cursor = field->cursorPosition();
    const QRectF caret = caretOnWindow(*field);
    const std::pair<Qt::InputMethodQuery, QVariant> answers[] = {
        { Qt::ImCursorRectangle, caret },
        { Qt::ImAnchorRectangle, caret },
        { Qt::ImSurroundingText, text },
        { Qt::ImCursorPosition, cursor },
        { Qt::ImAnchorPosition, cursor },
        { Qt::ImCurrentSelection, QString() },
        { Qt::ImTextBeforeCursor, text.left(cursor) },
        { Qt::ImTextAfterCursor, text.mid(cursor) },
        { Qt::ImMaximumTextLength, field->maxLength() > 0 ? QVariant(field->maxLength()) : QVariant() },
    };
    // One event can ask for several values as bits of a mask, and only those asked for are set.
    // With the caret at 2 in "abcd", the text before it is "ab" and the text after it "cd".
    for (const auto& [asked, value] : answers) {
        if (query.queries() & asked)
            query.setValue(asked, value);
    }
}

} // namespace ink
