// Writes the seed pictures of PngReaderFuzz into the folder it is given: small pictures from our
// own writer (RGB and RGBA) and from Qt's, for the colour types ours never writes (palette,
// grey, 16 bits a channel).
#include "platform/PngWriter.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

// Pixels are set in ARGB32, where setPixel takes a colour; in Indexed8 it would take a palette
// index. Only then is the picture converted. qRgba keeps the low 8 bits of each channel, so sizes
// up to 6x4 avoid wrapping: x = 5 gives red 200 and alpha 105, but x = 7 would turn red 280 into
// 24.
QImage pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, (x + y) * 25, 255 - x * 30));
    }
    return image.convertToFormat(format);
}

// A failed encode stops the chain before the file is opened, and a short write counts as failure.
bool writeOurs(const QDir& dir, const QString& name, const QImage& image)
{
    const ink::Result<QByteArray> png = ink::PngWriter::encode(image);
    QFile file(dir.filePath(name));
    return png && file.open(QIODevice::WriteOnly) && file.write(*png) == png->size();
}

bool writeQts(const QDir& dir, const QString& name, const QImage& image)
{
    // Qt picks the PNG colour type from the image's format, so pattern's conversion decides which
    // kind of seed comes out.
    QImageWriter writer(dir.filePath(name), "png");
    return writer.write(image);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: inkvale_fuzz_seeds DIR\n", stderr);
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself and its missing parents; one that already exists is fine.
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    // The first failure skips the remaining pictures but leaves those already written.
    const bool written
        = writeOurs(dir, QStringLiteral("ours-rgb-1x1.png"), pattern(1, 1, QImage::Format_RGB32))
        && writeOurs(dir, QStringLiteral("ours-rgb-5x3.png"), pattern(5, 3, QImage::Format_RGB32))
        && writeOurs(dir, QStringLiteral("ours-rgba-4x4.png"), pattern(4, 4, QImage::Format_ARGB32))
        && writeQts(dir, QStringLiteral("qt-palette-6x2.png"), pattern(6, 2, QImage::Format_Indexed8))
        && writeQts(dir, QStringLiteral("qt-grey-3x3.png"), pattern(3, 3, QImage::Format_Grayscale8))
        && writeQts(dir, QStringLiteral("qt-grey16-2x2.png"), pattern(2, 2, QImage::Format_Grayscale16))
        && writeQts(dir, QStringLiteral("qt-rgba64-3x2.png"), pattern(3, 2, QImage::Format_RGBA64));
    return written ? 0 : 1;
}
