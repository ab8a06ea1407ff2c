#include "platform/PngWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace ink {
namespace {

// A drawing like the ones the app stores: white paper in a panel frame, flat fills as the bucket
// leaves them (no antialiasing), mostly black antialiased ink strokes of a few widths over them,
// some coloured ones, and a caption.
QImage drawing(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const QColor fills[] = { QColor(250, 200, 40), QColor(60, 140, 220), QColor(230, 120, 150) };
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(fills[i]);
        const QRectF area(width * (0.08 + 0.3 * i), height * (0.12 + 0.2 * i), width * 0.22, height * 0.25);
        if (i % 2 == 0)
            painter.drawRoundedRect(area, 24, 24);
        else
            painter.drawEllipse(area);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 32; ++i) {
        QPainterPath path;
        path.moveTo((i * 37) % width, (i * 53) % height);
        path.quadTo((i * 91) % width, (i * 17) % height, (i * 29 + 100) % width, (i * 71 + 50) % height);
        const QColor ink
            = i % 6 == 5 ? QColor::fromRgb((i * 40) % 256, 40, (i * 90) % 256) : QColor(20, 20, 24);
        painter.setPen(QPen(ink, 1 + i % 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRectF(2, 2, width - 4, height - 4));
    painter.setFont(QFont(QString(), 24));
    painter.drawText(
        QRectF(0, height * 0.45, width, 60), Qt::AlignCenter, QStringLiteral("Inkvale comic page"));
    return image;
}

// Qt's own PNG writer (libpng, zlib level 6, adaptive filters): the baseline.
QByteArray encodeWithQt(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return png;
}

QImage drawingOfState(const benchmark::State& state)
{
    return drawing(int(state.range(0)), int(state.range(1)));
}

void BM_PngEncodeOurs(benchmark::State& state)
{
    const QImage image = drawingOfState(state);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const Result<QByteArray> png = PngWriter::encode(image);
        bytes = png.ok() ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    state.counters["bytesVsQt"] = double(bytes) / double(encodeWithQt(image).size());
}

void BM_PngEncodeQt(benchmark::State& state)
{
    const QImage image = drawingOfState(state);
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = encodeWithQt(image).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

void decode(benchmark::State& state, const QByteArray& png)
{
    for (auto _ : state) {
        QImage image;
        image.loadFromData(png, "PNG");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Reading goes through Qt's reader either way; these show what our files cost it.
void BM_PngDecodeOurs(benchmark::State& state)
{
    const Result<QByteArray> png = PngWriter::encode(drawingOfState(state));
    decode(state, png.ok() ? *png : QByteArray());
}

void BM_PngDecodeQt(benchmark::State& state)
{
    decode(state, encodeWithQt(drawingOfState(state)));
}

// The wide panel, the page preview and the page.
void pictureSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({ 1022, 530 })->Args({ 446, 699 })->Args({ 600, 880 })->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PngEncodeOurs)->Apply(pictureSizes);
BENCHMARK(BM_PngEncodeQt)->Apply(pictureSizes);
BENCHMARK(BM_PngDecodeOurs)->Apply(pictureSizes);
BENCHMARK(BM_PngDecodeQt)->Apply(pictureSizes);

} // namespace
} // namespace ink
