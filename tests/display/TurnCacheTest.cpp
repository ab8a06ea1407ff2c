#include "display/TurnCache.h"

#include "support/PixelDifference.h"

#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

using namespace ink;

namespace {

const QRectF drawingArea(0, 0, 100, 60);

// A frame's line round the rectangle and a stroke across it: mostly empty, as a panel's frame is.
void drawFrame(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x23, 0x24, 0x3A), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(drawingArea.adjusted(2, 2, -2, -2), 3, 3);
    painter.setPen(QPen(QColor(0xED, 0x1C, 0x24), 2));
    painter.drawLine(QPointF(10, 50), QPointF(90, 12));
}

QTransform turned(double degrees, double scale)
{
    return QTransform::fromTranslate(100, 100).rotate(degrees).scale(scale, scale).translate(-50, -30);
}

QImage painted(const QTransform& toDevice, const std::function<void(QPainter&)>& paint)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(toDevice);
    paint(painter);
    return image;
}

// Pixels that differ by more than a level from the reference and lie over two pixels away from any
// that is not white in it.
int changedAwayFromInk(const QImage& image, const QImage& reference)
{
    int away = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (pixelDifference(image.copy(x, y, 1, 1), reference.copy(x, y, 1, 1)).pixels == 0)
                continue;
            const QImage around = reference.copy(x - 2, y - 2, 5, 5);
            bool inked = false;
            for (int v = 0; v < around.height() && !inked; ++v)
                for (int u = 0; u < around.width() && !inked; ++u)
                    inked = (around.pixel(u, v) & 0xFFFFFF) != 0xFFFFFF;
            away += inked ? 0 : 1;
        }
    }
    return away;
}

} // namespace

// Turned at any angle, the kept drawing lands where the drawing itself would, softened by one more
// resampling: no pixel is far off, and pixels away from the lines are untouched.
TEST(TurnCache, ATurnedDrawingShowsAsTheDrawingItself)
{
    for (const double degrees : { 10.0, 47.0, 86.5, 135.0, 269.0 }) {
        for (const double scale : { 0.8, 1.5 }) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees at " << scale);
            const QTransform toDevice = turned(degrees, scale);
            ASSERT_TRUE(TurnCache::serves(toDevice, drawingArea));
            TurnCache cache;
            const QImage kept
                = painted(toDevice, [&](QPainter& p) { cache.paint(p, drawingArea, drawFrame); });
            const QImage direct = painted(toDevice, drawFrame);
            EXPECT_LE(pixelDifference(kept, direct).largest, 80);
            EXPECT_EQ(changedAwayFromInk(kept, direct), 0);
        }
    }
}

// The drawing is drawn again only when the scale leaves the few steps its image serves, or after a
// clear: another quarter turn only moves its pixels. A transform without a turn, with a shear or a
// mirror, is not served.
TEST(TurnCache, DrawsAgainOnlyWhenTheScaleLeavesWhatItsImageServes)
{
    TurnCache cache;
    int draws = 0;
    auto paint = [&](const QTransform& toDevice) {
        painted(toDevice, [&](QPainter& p) {
            cache.paint(p, drawingArea, [&](QPainter& onto) {
                ++draws;
                drawFrame(onto);
            });
        });
        return draws;
    };
    EXPECT_EQ(paint(turned(10, 1.0)), 1);
    EXPECT_EQ(paint(turned(30, 1.15)), 1) << "two steps up";
    EXPECT_EQ(paint(turned(30, 0.85)), 1) << "two steps down";
    EXPECT_EQ(paint(turned(30, 1.25)), 2) << "three steps up";
    EXPECT_EQ(paint(turned(30, 0.8)), 3) << "then four steps down";
    EXPECT_EQ(paint(turned(60, 0.8)), 3) << "the next quarter";
    EXPECT_EQ(paint(turned(200, 0.8)), 3) << "and the one after";
    cache.clear();
    EXPECT_EQ(paint(turned(200, 0.8)), 4);

    EXPECT_FALSE(TurnCache::serves(turned(90, 1.3), drawingArea));
    EXPECT_FALSE(TurnCache::serves(QTransform(1, 0.3, 0, 1, 0, 0), drawingArea));
    EXPECT_FALSE(TurnCache::serves(QTransform::fromScale(-1, 1) * QTransform().rotate(20), drawingArea));
    EXPECT_FALSE(TurnCache::serves(turned(20, 100), drawingArea)) << "too large to keep";
}

// Prepared off the UI thread, the image a turn starts from is the very one a first paint would make,
// and that paint draws nothing itself; so do the next steps of a growth that it serves. One prepared
// for a scale the paint cannot use, or let go of, is not taken.
TEST(TurnCache, APreparedImageShowsExactlyWhatAFirstPaintWouldDraw)
{
    const QTransform toDevice = turned(22.5, 1.2);
    QPainter::RenderHints hints;
    painted(toDevice, [&](QPainter& p) { hints = p.renderHints(); });
    TurnCache fresh;
    const QImage expected = painted(toDevice, [&](QPainter& p) { fresh.paint(p, drawingArea, drawFrame); });

    int draws = 0;
    const auto counted = [&](QPainter& onto) {
        ++draws;
        drawFrame(onto);
    };
    const auto paintThrough = [&](TurnCache& cache, const QTransform& at) {
        return painted(at, [&](QPainter& p) { cache.paint(p, drawingArea, counted); });
    };
    TurnCache prepared;
    prepared.prepare(toDevice, drawingArea, hints, drawFrame);
    EXPECT_EQ(paintThrough(prepared, toDevice), expected);
    paintThrough(prepared, turned(30, 1.3));
    EXPECT_EQ(draws, 0);

    TurnCache tooLarge;
    tooLarge.prepare(turned(22.5, 3.0), drawingArea, hints, drawFrame);
    EXPECT_EQ(paintThrough(tooLarge, toDevice), expected);
    EXPECT_EQ(draws, 1);

    TurnCache forgotten;
    forgotten.prepare(toDevice, drawingArea, hints, drawFrame);
    forgotten.clear();
    EXPECT_EQ(paintThrough(forgotten, toDevice), expected) << "a clear keeps what was prepared";
    EXPECT_EQ(draws, 1);
    forgotten.clear();
    forgotten.forgetPrepared();
    EXPECT_EQ(paintThrough(forgotten, toDevice), expected);
    EXPECT_EQ(draws, 2);
}
