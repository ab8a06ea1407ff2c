#include "display/Graphics.h"
#include "display/Renderer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

using namespace ink;

namespace {

// The brush's ribbon: one filled piece per sample, from the middle of the outline segment before
// it to the middle of the one after it, with quadratic sides through the sample's outline points.
// Seven commands a piece.
struct Ribbon {
    std::vector<QPointF> right;
    std::vector<QPointF> left;

    static Ribbon across(int samples)
    {
        Ribbon ribbon;
        for (int i = 0; i < samples; ++i) {
            const double t = i / double(samples);
            const QPointF centre(40 + 560 * t, 568 + 400 * std::sin(t * 12));
            const QPointF normal(-std::cos(t * 12) * 400 * 12 / samples, 560.0 / samples);
            const double halfWidth = 4 + 6 * std::abs(std::sin(t * 30));
            const QPointF unit = normal / std::hypot(normal.x(), normal.y());
            ribbon.right.push_back(centre + unit * halfWidth);
            ribbon.left.push_back(centre - unit * halfWidth);
        }
        return ribbon;
    }

    int pieces() const { return int(right.size()) - 2; }

    void drawPiece(Graphics& g, int piece) const
    {
        const int i = 1 + piece % pieces();
        const auto mid = [](const QPointF& a, const QPointF& b) { return (a + b) / 2; };
        const QPointF m1 = mid(right[i - 1], right[i]), m2 = mid(right[i], right[i + 1]);
        const QPointF m3 = mid(left[i + 1], left[i]), m4 = mid(left[i], left[i - 1]);
        g.beginFill(0x202020);
        g.moveTo(m1.x(), m1.y());
        g.curveTo(right[i].x(), right[i].y(), m2.x(), m2.y());
        g.lineTo(m3.x(), m3.y());
        g.curveTo(left[i].x(), left[i].y(), m4.x(), m4.y());
        g.lineTo(m1.x(), m1.y());
        g.endFill();
    }
};

constexpr int commandsPerPiece = 7;
constexpr int layerCommands = 10000;
const QTransform toScreen = QTransform::fromTranslate(0.25, 0.5);

// A portrait screen showing a layer of 10,000 commands, shown once so the cache is warm.
struct Scene {
    Ribbon ribbon = Ribbon::across(layerCommands / commandsPerPiece + 2);
    Graphics layer;
    QImage screen { 640, 1136, QImage::Format_ARGB32_Premultiplied };
    QPainter painter;

    Scene()
    {
        for (int piece = 0; piece < ribbon.pieces(); ++piece)
            ribbon.drawPiece(layer, piece);
        screen.fill(Qt::white);
        painter.begin(&screen);
        Renderer::render(painter, layer, toScreen);
    }
};

void BM_SteadyFrame(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        Renderer::render(scene.painter, scene.layer, toScreen);
    state.counters["commands"] = double(scene.layer.commandCount());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The layer grows by one piece per iteration, as it does while a brush is drawn.
void BM_AppendOnePieceThenFrame(benchmark::State& state)
{
    Scene scene;
    int piece = 0;
    for (auto _ : state) {
        scene.ribbon.drawPiece(scene.layer, piece++);
        Renderer::render(scene.painter, scene.layer, toScreen);
    }
}
BENCHMARK(BM_AppendOnePieceThenFrame)->Unit(benchmark::kMicrosecond);

// Appending against drawing the same piece directly, measured interleaved frame by frame so that
// both see the same machine: a piece drawn right after a frame costs more than one drawn in a
// tight loop, because the frame's blit leaves the caches cold. Each counter is a median over the
// iterations, in microseconds: a steady frame; what an appended piece adds to a frame; what making
// the piece and drawing it on its own onto the screen adds to a frame; and the ratio of the two.
void BM_AppendAgainstDirectDraw(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    Scene scene;
    std::vector<double> steady, appended, direct;
    int piece = 0;
    for (auto _ : state) {
        steady.push_back(timed([&] { Renderer::render(scene.painter, scene.layer, toScreen); }));
        appended.push_back(timed([&] {
            scene.ribbon.drawPiece(scene.layer, piece);
            Renderer::render(scene.painter, scene.layer, toScreen);
        }));
        direct.push_back(timed([&] {
            Renderer::render(scene.painter, scene.layer, toScreen);
            Graphics single;
            scene.ribbon.drawPiece(single, piece + 1);
            scene.painter.setWorldTransform(toScreen);
            single.paintAll(scene.painter);
        }));
        piece += 2;
    }
    const double frame = median(steady);
    const double appendCost = median(appended) - frame;
    const double directCost = median(direct) - frame;
    state.counters["steady_us"] = frame;
    state.counters["append_us"] = appendCost;
    state.counters["direct_us"] = directCost;
    state.counters["append_per_direct"] = appendCost / directCost;
}
BENCHMARK(BM_AppendAgainstDirectDraw)->Unit(benchmark::kMicrosecond);

void BM_FullRerender(benchmark::State& state)
{
    Scene scene;
    scene.painter.setWorldTransform(toScreen);
    for (auto _ : state)
        scene.layer.paintAll(scene.painter);
}
BENCHMARK(BM_FullRerender)->Unit(benchmark::kMicrosecond);

} // namespace
