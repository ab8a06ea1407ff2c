#include "platform/PngFilter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace ink {

namespace {

enum Filter : uchar { None, Sub, Up, Average, Paeth };

// The Paeth predictor: of the left, above and upper-left bytes, the one nearest to left + above -
// upper-left, ties going in that order. The distances fit in 16 bits, which lets the compiler work
// on eight bytes at once.
int paethPredictor(int left, int above, int upperLeft)
{
    const short towardsLeft = short(std::abs(short(above - upperLeft)));
    const short towardsAbove = short(std::abs(short(left - upperLeft)));
    const short towardsUpperLeft = short(std::abs(short(left + above - 2 * upperLeft)));
    if (towardsLeft <= towardsAbove && towardsLeft <= towardsUpperLeft)
        return left;
    return towardsAbove <= towardsUpperLeft ? above : upperLeft;
}

// A row of bytes behind one pixel of zeros, so that every byte has a left neighbour.
struct PaddedRow {
    PaddedRow(qsizetype bytes, int bytesPerPixel)
        : storage(size_t(bytes + bytesPerPixel), 0)
        , bytes(storage.data() + bytesPerPixel)
    {
    }
    std::vector<uchar> storage;
    uchar* bytes;
};

} // namespace

QByteArray PngFilter::filterRows(const QImage& pixels)
{
    const int pixelBytes = bytesPerPixel(pixels);
    const qsizetype rowBytes = qsizetype(pixels.width()) * pixelBytes;
    QByteArray filtered((rowBytes + 1) * pixels.height(), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(filtered.data());
    PaddedRow row(rowBytes, pixelBytes);
    PaddedRow above(rowBytes, pixelBytes); // zeros above the first row
    std::vector<uchar> best(static_cast<size_t>(rowBytes));
    std::vector<uchar> trial(static_cast<size_t>(rowBytes));

    for (int y = 0; y < pixels.height(); ++y) {
        unpackRow(pixels, y, row.bytes);
        const uchar* x = row.bytes;
        const uchar* b = above.bytes;
        Filter bestFilter = None;
        int bestMagnitude = -1;
        const auto tryFilter = [&](Filter filter, auto predict) {
            uchar* filteredRow = trial.data();
            int magnitude = 0;
            for (qsizetype i = 0; i < rowBytes; ++i) {
                filteredRow[i] = uchar(x[i] - predict(x[i - pixelBytes], b[i], b[i - pixelBytes]));
                magnitude += std::abs(int(static_cast<signed char>(filteredRow[i])));
            }
            if (bestMagnitude < 0 || magnitude < bestMagnitude) {
                bestFilter = filter;
                bestMagnitude = magnitude;
                best.swap(trial);
            }
        };
        // A row like the one above is all zeros under "up", which no other filter beats. On the
        // app's drawings (paper, flat fills, antialiased ink) "none" and "average" won too few rows
        // to pay for their passes: without them the files come out no larger and the filtering
        // costs less than half.
        tryFilter(Up, [](int, int up, int) { return up; });
        if (bestMagnitude > 0) {
            tryFilter(Sub, [](int left, int, int) { return left; });
            tryFilter(Paeth, paethPredictor);
        }

        *out++ = bestFilter;
        std::memcpy(out, best.data(), size_t(rowBytes));
        out += rowBytes;
        std::swap(row, above);
    }
    return filtered;
}

int PngFilter::bytesPerPixel(const QImage& pixels)
{
    switch (pixels.format()) {
    case QImage::Format_Indexed8:
        return 1;
    case QImage::Format_ARGB32:
        return 4;
    default:
        return 3;
    }
}

// Unpacking here rather than converting the image keeps one row in memory instead of a copy of
// the whole picture.
void PngFilter::unpackRow(const QImage& pixels, int y, uchar* out)
{
    const uchar* in = pixels.constScanLine(y);
    if (pixels.format() == QImage::Format_Indexed8) {
        std::memcpy(out, in, size_t(pixels.width()));
        return;
    }
    const auto* colours = reinterpret_cast<const QRgb*>(in);
    const bool alpha = pixels.format() == QImage::Format_ARGB32;
    const int width = pixels.width();
    for (int x = 0; x < width; ++x) {
        *out++ = uchar(qRed(colours[x]));
        *out++ = uchar(qGreen(colours[x]));
        *out++ = uchar(qBlue(colours[x]));
        if (alpha)
            *out++ = uchar(qAlpha(colours[x]));
    }
}

} // namespace ink
