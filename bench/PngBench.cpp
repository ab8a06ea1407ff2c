#include "platform/PngWriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace ink {
namespace {

// A drawing like the ones the app stores: white paper, antialiased ink strokes of a few widths,
// some filled areas and a caption.
QImage drawing(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        QPainterPath path;
        path.moveTo((i * 37) % width, (i * 53) % height);
        path.quadTo((i * 91) % width, (i * 17) % height, (i * 29 + 100) % width, (i * 71 + 50) % height);
        painter.setPen(
            QPen(QColor::fromRgb((i * 40) % 256, 0, (i * 90) % 256), 1 + i % 9, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QRectF(width * 0.6, height * 0.1, width * 0.25, height * 0.2));
    painter.setBrush(QColor(60, 140, 220));
    painter.drawRect(QRectF(width * 0.1, height * 0.7, width * 0.3, height * 0.15));
    painter.setPen(Qt::black);
    painter.setFont(QFont(QString(), 28));
    painter.drawText(
        QRectF(0, height * 0.45, width, 60), Qt::AlignCenter, QStringLiteral("Inkvale comic page"));
    return image;
}

void encodeOurs(benchmark::State& state)
{
    const QImage image = drawing(int(state.range(0)), int(state.range(1)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const Result<QByteArray> png = PngWriter::encode(image);
        bytes = png->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

// Qt's own PNG writer (libpng, zlib level 6, adaptive filters): the baseline.
void encodeQt(benchmark::State& state)
{
    const QImage image = drawing(int(state.range(0)), int(state.range(1)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(image);
        bytes = png.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(encodeOurs)->Args({ 1022, 530 })->Args({ 600, 880 })->Unit(benchmark::kMillisecond);
BENCHMARK(encodeQt)->Args({ 1022, 530 })->Args({ 600, 880 })->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ink
