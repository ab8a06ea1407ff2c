#pragma once

#include "app/FrameLoop.h"
#include "app/PinchTracker.h"
#include "display/Event.h"
#include "display/RepaintTracker.h"

#include <QRasterWindow>

class QInputMethodQueryEvent;

namespace ink {

class AppContext;
class TextField;

// The one window of the app: it shows the stage scaled to fit and letterboxed, turns mouse, touch,
// pinch, wheel, key and input-method input into stage input (window coordinates mapped back to
// stage coordinates) and runs the clock from the wall clock, repainting after a frame what it changed.
class HostWindow : public QRasterWindow {
public:
    explicit HostWindow(AppContext& context);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTransform stageToWindow() const;
    QPointF toStage(const QPointF& windowPos) const;
    void pointer(EventType type, const QPointF& windowPos, std::optional<PenInput> pen = std::nullopt);
    bool fromTheMouse(const QMouseEvent& event) const;
    void endPenStroke();
    void zoom(double scaleX, double scaleY, const QPointF& windowPos);
    QRectF caretOnWindow(const TextField& field) const;
    void answerInputMethodQuery(QInputMethodQueryEvent& query) const;
    void updateInputMethod();
    void onFrames();

    // What the input method last heard of the focused field.
    struct InputMethodState {
        const TextField* field = nullptr; // compared, never followed
        QString text;
        int cursor = 0;
        QRectF caret;
        bool operator==(const InputMethodState&) const = default;
    };

    AppContext& m_context;
    FrameLoop m_frameLoop;
    RepaintTracker m_tracker;
    PinchTracker m_pinch;
    int m_primaryTouch = -1; // the touch point that acts as the pointer, or -1
    std::optional<PenInput> m_pen; // while the pen touches, its last reading: it alone is the pointer
    InputMethodState m_inputMethodState;
};

} // namespace ink
