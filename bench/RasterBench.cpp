#include "display/Raster.h"
#include "support/Maze.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace ink;

namespace {

// A wide panel's raster.
constexpr int width = 1022;
constexpr int height = 530;
// Differs from both fill colours, so the walls still bound the area whichever colour it has.
constexpr QRgb wall = 0xFF000000;
constexpr QRgb fills[] = { 0xFFFFFFFF, 0xFF3366CC };

// Alternating the colour lets every iteration fill the whole area without a reset between them.
void fillRepeatedly(benchmark::State& state, Raster& raster, QPoint seed)
{
    int round = 0;
    for (auto _ : state) {
        // Incrementing first makes round 1 use fills[1], because the rasters arrive in fills[0].
        raster.floodFill(seed.x(), seed.y(), fills[++round % 2]);
        benchmark::ClobberMemory();
    }
    // Wall pixels count too, so a maze's rate is per raster pixel, not per pixel filled.
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_MemcpyRaster(benchmark::State& state)
{
    const std::vector<quint32> source(std::size_t(width) * height, 0xFFFFFFFF);
    std::vector<quint32> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(quint32));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_MemcpyRaster);

void BM_FloodFillWhiteRaster(benchmark::State& state)
{
    const RasterPtr raster = Raster::create(width, height, Transparency::Opaque, fills[0]);
    fillRepeatedly(state, *raster, QPoint(width / 2, height / 2));
}
BENCHMARK(BM_FloodFillWhiteRaster);

void BM_FloodFillMaze(benchmark::State& state)
{
    const RasterPtr raster = maze(width, height, 4, wall, Transparency::Opaque, 5);
    fillRepeatedly(state, *raster, QPoint(1, 1));
}
BENCHMARK(BM_FloodFillMaze);

// 1-pixel corridors between 1-pixel walls: almost every run is one pixel long.
void BM_FloodFillOnePixelMaze(benchmark::State& state)
{
    const RasterPtr raster = maze(width, height, 2, wall, Transparency::Opaque, 5);
    fillRepeatedly(state, *raster, QPoint(1, 1));
}
BENCHMARK(BM_FloodFillOnePixelMaze);

// The fill that closes gaps beside the exact one, on the same rasters and from the same tap: the
// blank wide panel, and a drawn one (a grid of boxes, each with a 6-pixel gap in its top side, tapped
// in the box in the middle, which the exact fill leaks out of).
void fillClosingGapsRepeatedly(benchmark::State& state, Raster& raster, QPoint seed)
{
    int round = 0;
    const QRect inside = raster.rect().adjusted(8, 8, -8, -8);
    for (auto _ : state) {
        raster.floodFillClosingGaps(seed.x(), seed.y(), fills[++round % 2], 8, inside);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_FloodFillClosingGapsWhiteRaster(benchmark::State& state)
{
    const RasterPtr raster = Raster::create(width, height, Transparency::Opaque, fills[0]);
    fillClosingGapsRepeatedly(state, *raster, QPoint(width / 2, height / 2));
}
BENCHMARK(BM_FloodFillClosingGapsWhiteRaster);

RasterPtr boxesWithGaps()
{
    RasterPtr raster = Raster::create(width, height, Transparency::Opaque, fills[0]);
    QPainter painter(&raster->mutableImage());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    for (int x = 20; x + 100 < width; x += 110) {
        for (int y = 20; y + 100 < height; y += 110) {
            painter.drawPolyline(QPolygonF({ QPointF(x + 50, y), QPointF(x, y), QPointF(x, y + 100),
                QPointF(x + 100, y + 100), QPointF(x + 100, y), QPointF(x + 56, y) }));
        }
    }
    return raster;
}

void BM_FloodFillDrawnPanel(benchmark::State& state)
{
    const RasterPtr raster = boxesWithGaps();
    fillRepeatedly(state, *raster, QPoint(width / 2, height / 2));
}
BENCHMARK(BM_FloodFillDrawnPanel);

void BM_FloodFillClosingGapsDrawnPanel(benchmark::State& state)
{
    const RasterPtr raster = boxesWithGaps();
    fillClosingGapsRepeatedly(state, *raster, QPoint(width / 2, height / 2));
}
BENCHMARK(BM_FloodFillClosingGapsDrawnPanel);

void BM_ColorBoundsWhiteRaster(benchmark::State& state)
{
    const RasterPtr raster = Raster::create(width, height, Transparency::Opaque, fills[0]);
    // No pixel differs from white, so the search meets no match that could end it early.
    for (auto _ : state)
        benchmark::DoNotOptimize(raster->colorBounds(0x00FFFFFF, 0xFFFFFF, ColorMatch::Differs));
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_ColorBoundsWhiteRaster);

} // namespace
