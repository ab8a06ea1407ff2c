/*
 * Times frames of five overlapping, half-scaled pictures painted through Renderer, beside a
 * baseline that draws the same rasters directly with QPainter. Each benchmark builds its own Page
 * and ends in reportPerPicture, so the results compare picture for picture. Those that use
 * Renderer paint one frame before the timed loop, which keeps first-frame work out of the figures.
 * The loop then repeats the frame unchanged, at a half-pixel offset, or after a small fill.
 */
#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Renderer.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

using namespace ink;

namespace {

constexpr int pictureCount = 5;

// Five panel rasters (twice a 511 x 530 panel) shown at half size on a 640 x 1136 screen.
struct Page {
    NodePtr root = make<Node>();
    std::vector<std::shared_ptr<Picture>> pictures;
    QImage screen = QImage(640, 1136, QImage::Format_RGB32);

    // An offset between whole pixels leaves the pictures' edges partly covering device pixels.
    explicit Page(double offset = 0)
    {
        // The fixed seed gives every Page of a build the same marks, so the benchmarks paint equal
        // content.
        std::mt19937 random(1);
        std::uniform_int_distribution<int> coordinate(0, 1000);
        for (int i = 0; i < pictureCount; ++i) {
            const RasterPtr raster = Raster::create(1022, 1060, Transparency::Opaque, 0xFFFFFFFF);
            for (int k = 0; k < 40; ++k)
                raster->fill(QRect(coordinate(random), coordinate(random), 20, 6), 0xFF000000);
            auto picture = make<Picture>(raster, Smoothing::On);
            picture->setScale(0.5);
            // At offset 0 the last picture (i = 4) spans y 603 to 1133 and an odd one x 129 to
            // 640, so all stay on the screen.
            picture->setPosition(i % 2 * 129 + offset, i * 150 + 3 + offset);
            root->addChild(picture);
            pictures.push_back(picture);
        }
        screen.fill(0xFFFFFFFF);
    }

    void paintFrame()
    {
        QPainter painter(&screen);
        Renderer::render(painter, *root, QTransform(), Smoothing::On);
    }
};

void reportPerPicture(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * pictureCount);
    // An inverted rate is seconds per picture: 100 frames in one second are 500 pictures, shown as
    // 2 ms.
    state.counters["per_picture"] = benchmark::Counter(
        double(state.iterations() * pictureCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: every picture resampled from its whole raster, every frame.
void BM_PicturesScaledEachFrame(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        QPainter painter(&page.screen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const auto& picture : page.pictures) {
            // setTransform replaces the previous picture's transform. The picture's own one is
            // enough because the root is never moved.
            painter.setTransform(picture->transform());
            painter.drawImage(0, 0, picture->raster()->image());
        }
    }
    reportPerPicture(state);
}
BENCHMARK(BM_PicturesScaledEachFrame)->UseRealTime();

void BM_PicturesSteadyFrame(benchmark::State& state)
{
    Page page;
    page.paintFrame();
    for (auto _ : state)
        page.paintFrame();
    reportPerPicture(state);
}
BENCHMARK(BM_PicturesSteadyFrame)->UseRealTime();

void BM_PicturesSteadyFrameBetweenPixels(benchmark::State& state)
{
    Page page(0.5);
    page.paintFrame();
    for (auto _ : state)
        page.paintFrame();
    reportPerPicture(state);
}
BENCHMARK(BM_PicturesSteadyFrameBetweenPixels)->UseRealTime();

// A frame after a brush commit: one small area of one raster changed.
void BM_PicturesFrameAfterSmallChange(benchmark::State& state)
{
    Page page;
    page.paintFrame();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The fill is timed along with the frame. Round 1 paints red at (37, 53) on picture 1,
        // round 6 blue at (222, 318) on the same picture.
        page.pictures[std::size_t(round % pictureCount)]->raster()->fill(
            QRect(round * 37 % 1000, round * 53 % 1000, 24, 24), round % 2 ? 0xFFFF0000 : 0xFF0000FF);
        page.paintFrame();
    }
    reportPerPicture(state);
}
BENCHMARK(BM_PicturesFrameAfterSmallChange)->UseRealTime();

} // namespace
