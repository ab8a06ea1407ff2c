/*
 * Times the renderer on a synthetic page, without the editor: five pictures, then one long vector
 * layer, rendered in full each frame. Screen builds the stage and renders it once before timing
 * starts. One benchmark then repeats that same frame, while the other appends a piece first, which
 * adds the cost of a growing layer.
 */
#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "display/Stage.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace ink;

namespace {

// A whole screen as the editor shows a page: five panel-sized rasters at half size and a vector
// layer holding 10,000 commands (a long brush ribbon, seven commands a piece).
struct Screen {
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    std::shared_ptr<Graphics> layer = std::make_shared<Graphics>();
    QImage target { 640, 1136, QImage::Format_RGB32 };
    int pieces = 0;

    Screen()
    {
        for (int i = 0; i < 5; ++i) {
            auto raster = Raster::create(1022, 1060, Transparency::Opaque);
            raster->fill(QRect(100 * i, 50, 300, 200), 0xFF000000 | (0x303030 * (i + 1)));
            auto picture = std::make_shared<Picture>(raster, Smoothing::On);
            picture->setScale(0.5);
            picture->setPosition(20 + (i % 2) * 300, 10 + (i / 2) * 370);
            stage->addChild(picture);
        }
        stage->addChild(layer);
        // At seven commands a piece the loop ends after 1,429 pieces, with 10,003 commands.
        while (layer->commandCount() < 10000)
            appendPiece();
        frame();
    }

    void appendPiece()
    {
        // The count runs on after construction, so timed pieces continue the same curve. The sines
        // keep x within 70 to 570 and y within 118 to 1018, on the target however many are added.
        const double t = pieces++ * 0.01;
        const double x = 320 + 250 * std::sin(t), y = 568 + 450 * std::sin(t * 0.37);
        layer->beginFill(0x202020);
        layer->moveTo(x, y);
        layer->curveTo(x + 6, y - 3, x + 10, y);
        layer->lineTo(x + 10, y + 6);
        layer->curveTo(x + 4, y + 9, x, y + 6);
        layer->lineTo(x, y);
        layer->endFill();
    }

    void frame()
    {
        QPainter painter(&target);
        // A new QImage holds undefined pixels, and the pictures leave margins uncovered, such as x
        // below 20.
        painter.fillRect(target.rect(), Qt::white);
        Renderer::render(painter, *stage, QTransform());
    }
};

void BM_PageFrameSteady(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        screen.frame();
        benchmark::DoNotOptimize(screen.target.constBits());
    }
}
BENCHMARK(BM_PageFrameSteady)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PageFrameAfterAppendingOnePiece(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        // The layer is never reset: after 100 iterations it holds 700 commands more.
        screen.appendPiece();
        screen.frame();
        benchmark::DoNotOptimize(screen.target.constBits());
    }
}
BENCHMARK(BM_PageFrameAfterAppendingOnePiece)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
