// What a displayed frame costs in a real window: the frame's work, the region it changed asked for
// with update(), Qt's paint event into the window's backing store and the flush of that region to
// the window system (the offscreen platform's window, or Xvfb's with QT_QPA_PLATFORM=xcb). The
// floor is the least a window pays for a frame: a window that only moves a 12-pixel square.
// Beside it, a brush frame late in a long stroke on the focused wide panel, painted as the app's
// window paints it.

#include "BenchEditor.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRasterWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace ink {
namespace {

using Clock = std::chrono::steady_clock;
using bench::BenchEditor;

// Paints what its painter function paints, into the region that was asked for.
class FrameWindow : public QRasterWindow {
public:
    explicit FrameWindow(std::function<void(QPainter&, const QRegion&)> painter)
        : m_painter(std::move(painter))
    {
        resize(int(Stage::designWidth), int(Stage::designHeight));
        show();
        settle();
    }

    // Asks for the region and has it painted and flushed at once, as the window system's next
    // update request would.
    void frame(const QRegion& region)
    {
        if (region.isEmpty())
            return;
        update(region);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(this, &request);
    }

    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++m_paints;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        m_painter(painter, event->region());
    }

private:
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::function<void(QPainter&, const QRegion&)> m_painter;
    int m_paints = 0;
};

void checkPainted(benchmark::State& state, const FrameWindow& window, int before)
{
    if (window.paints() - before < int(state.iterations()))
        state.SkipWithError("the window did not paint every frame");
}

// A 12-pixel square that moves a pixel a frame: the old and the new place are repainted.
void BM_WindowFrameFloor(benchmark::State& state)
{
    int at = 100;
    FrameWindow window([&at](QPainter& painter, const QRegion&) {
        painter.fillRect(QRect(0, 0, int(Stage::designWidth), int(Stage::designHeight)), Qt::white);
        painter.fillRect(QRect(at, 300, 12, 12), Qt::black);
    });
    const int paints = window.paints();
    for (auto _ : state) {
        const QRect before(at, 300, 12, 12);
        at = 100 + (at - 99) % 400;
        window.frame(QRegion(before) | QRect(at, 300, 12, 12));
    }
    checkPainted(state, window, paints);
}
BENCHMARK(BM_WindowFrameFloor)->Unit(benchmark::kMicrosecond);

// The stage as the window shows it at its design size; the brush stroke is long before the
// measured frames, each of which takes a sample.
void BM_WindowBrushFrame(benchmark::State& state)
{
    BenchEditor editor;
    editor.focusWithTool(BenchEditor::Panel::Wide, ToolId::Brush);
    Stage& stage = editor.stage();
    RepaintTracker tracker;
    FrameWindow window([&stage](QPainter& painter, const QRegion& region) {
        StageView::paint(painter, stage, QTransform(), region);
    });
    const QRect screen(0, 0, int(Stage::designWidth), int(Stage::designHeight));
    tracker.collect(stage, QTransform(), screen);
    const PanelCanvas& panel = editor.canvas(BenchEditor::Panel::Wide);
    const QSizeF size = panel.panelSize();
    const QList<QPointF> path = bench::scribble(int(state.range(0)) + 100000);
    auto at = [&](qsizetype k) {
        const QPointF p = path[k];
        return panel.localToGlobal(
            QPointF(8 + p.x() * (size.width() - 16) / 620, 8 + p.y() * (size.height() - 16) / 370));
    };
    stage.pointerDown(at(0));
    qsizetype k = 1;
    auto frame = [&] {
        stage.pointerMove(at(k++));
        editor.context->clock().runFrames(1);
        window.frame(tracker.collect(stage, QTransform(), screen));
    };
    while (k < state.range(0))
        frame();
    const int paints = window.paints();
    for (auto _ : state)
        frame();
    checkPainted(state, window, paints);
    stage.pointerUp(at(k));
}
BENCHMARK(BM_WindowBrushFrame)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ink
