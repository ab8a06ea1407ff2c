#include "panel/BrushRibbon.h"

#include "display/Graphics.h"
#include "display/Renderer.h"
#include "panel/BrushRules.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace ink;

namespace {

// Samples of a wandering stroke whose speed changes, so that widths vary from 1 to about 12.
QList<PointData> wanderingSamples(std::uint64_t seed, int count)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    QList<PointData> samples;
    QPointF at(150, 150);
    double heading = uniform(random) * 6;
    for (int k = 0; k < count; ++k) {
        heading += (uniform(random) - 0.5) * 1.2;
        const double speed = 2 + 30 * uniform(random) * uniform(random);
        const QPointF next = at + QPointF(speed * std::cos(heading), speed * std::sin(heading));
        const int width = BrushRules::widthFor(1.5, at, next);
        samples.append(PointData { next, 0, next - at, {}, double(width) });
        at = next;
    }
    return samples;
}

// The plain way: at every sample the outlines computed afresh and every piece drawn again, open at
// the end while the ribbon grows; a finished ribbon rounds its last piece at the end.
void drawEveryPieceAtEverySample(
    Graphics& layer, const QList<PointData>& samples, std::int32_t colour, bool finished)
{
    QList<PointData> points;
    QList<std::int32_t> colorPart;
    RibbonOutlines outlines;
    for (const PointData& sample : samples) {
        points.append(sample);
        colorPart.append(colour);
        outlines = {};
        RibbonGeometry::calculatePoints(points, int(sample.brushWidth), outlines);
        RibbonGeometry::drawCurve(layer, outlines, colorPart, 0, RibbonGeometry::End::Open);
    }
    if (finished)
        RibbonGeometry::drawCurve(layer, outlines, colorPart, outlines.right.size() - 1);
}

// A commit: the layer drawn at twice its size into white paper.
QImage committed(const Graphics& layer)
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    layer.paintAll(painter);
    return image;
}

// Drawing a shape again over itself darkens only the pixels it covers in part. So the two renders
// must agree exactly wherever the ribbon covers a pixel fully or not at all, and elsewhere the
// plain one may only be darker.
void expectSameRibbon(const QImage& drawnOnce, const QImage& drawnOver, const std::string& where)
{
    int partial = 0;
    for (int y = 0; y < drawnOnce.height(); ++y) {
        for (int x = 0; x < drawnOnce.width(); ++x) {
            const int once = qRed(drawnOnce.pixel(x, y));
            const int over = qRed(drawnOver.pixel(x, y));
            if (once == 255 || once == 0)
                ASSERT_EQ(over, once) << where << " at " << x << ", " << y;
            else
                ++partial;
            ASSERT_LE(over, once + 1) << where << " at " << x << ", " << y;
        }
    }
    EXPECT_GT(partial, 0) << where;
}

TEST(BrushRibbonTest, DrawsWhatRedrawingEveryPieceDrawsSaveTheDarkerEdges)
{
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const QList<PointData> samples = wanderingSamples(seed, 90);
        Graphics layer;
        BrushRibbon ribbon;
        for (qsizetype n = 1; n <= samples.size(); ++n) {
            ribbon.append(samples[n - 1], 0x000000, int(samples[n - 1].brushWidth), layer);
            if (n % 15 != 0)
                continue;
            Graphics plain;
            drawEveryPieceAtEverySample(plain, samples.first(n), 0x000000, false);
            expectSameRibbon(committed(layer), committed(plain),
                "seed " + std::to_string(seed) + ", " + std::to_string(n) + " samples");
            // Three pieces a sample at most, a dozen commands or so each: the layer grows linearly.
            EXPECT_LE(layer.commandCount(), std::size_t(40 * n));
        }
        ribbon.finish(layer);
        Graphics plain;
        drawEveryPieceAtEverySample(plain, samples, 0x000000, true);
        expectSameRibbon(committed(layer), committed(plain), "seed " + std::to_string(seed) + ", finished");
    }
}

// What a growing ribbon leaves behind as it turns stays inside the finished ribbon: a stroke with
// sharp turns shows no bumps where the pointer turned.
TEST(BrushRibbonTest, AFinishedRibbonShowsNothingBeyondItsOwnShape)
{
    for (std::uint64_t seed = 11; seed <= 14; ++seed) {
        const QList<PointData> samples = wanderingSamples(seed, 40);
        Graphics layer;
        BrushRibbon ribbon;
        for (const PointData& sample : samples)
            ribbon.append(sample, 0x000000, int(sample.brushWidth), layer);
        ribbon.finish(layer);
        Graphics once;
        RibbonGeometry::drawCurve(once, ribbon.outlines(), ribbon.colorPart());
        const QImage grown = committed(layer);
        const QImage drawnOnce = committed(once);
        int beyond = 0;
        for (int y = 0; y < grown.height(); ++y) {
            for (int x = 0; x < grown.width(); ++x) {
                if (qRed(drawnOnce.pixel(x, y)) == 255 && qRed(grown.pixel(x, y)) < 128)
                    ++beyond;
            }
        }
        EXPECT_EQ(beyond, 0) << "seed " << seed;
    }
}

TEST(BrushRibbonTest, ResetAndContinueStartNewRibbonsOverTheOldDrawing)
{
    const QList<PointData> samples = wanderingSamples(9, 10);
    Graphics layer;
    BrushRibbon ribbon;
    for (const PointData& sample : samples.first(5))
        ribbon.append(sample, 0x112233, int(sample.brushWidth), layer);
    EXPECT_EQ(ribbon.colorPart(), QList<std::int32_t>(5, 0x112233));
    const std::size_t before = layer.commandCount();
    ribbon.reset();
    EXPECT_TRUE(ribbon.points().isEmpty());
    EXPECT_TRUE(ribbon.colorPart().isEmpty());
    EXPECT_TRUE(ribbon.outlines().right.isEmpty());
    for (const PointData& sample : samples.mid(5, 2))
        ribbon.append(sample, 0x112233, int(sample.brushWidth), layer);
    EXPECT_EQ(layer.commandCount(), before) << "two samples of a new ribbon draw nothing";
    ribbon.append(samples[7], 0x112233, int(samples[7].brushWidth), layer);
    EXPECT_GT(layer.commandCount(), before) << "the third draws the ribbon's three pieces";

    ribbon.continueFromEnd();
    ASSERT_EQ(ribbon.points().size(), 2);
    EXPECT_EQ(ribbon.points()[0].pt, samples[6].pt);
    EXPECT_EQ(ribbon.points()[1].pt, samples[7].pt);
    EXPECT_EQ(ribbon.colorPart(), QList<std::int32_t>(2, 0x112233));
    const std::size_t continued = layer.commandCount();
    ribbon.append(samples[8], 0x112233, int(samples[8].brushWidth), layer);
    EXPECT_GT(layer.commandCount(), continued) << "the next sample draws at once";
}

// The ribbon's pieces that a shown layer lets go are drawn again from its trace exactly as they were
// drawn first, with the ends the brush's width then gave: the whole drawing, a showing at another
// scale and the hits are those of a layer that kept every piece. The widths are fractions, as a
// pen's pressure makes them.
TEST(BrushRibbonTest, PiecesDrawnAgainFromTheTraceAreTheOnesDrawnFirst)
{
    const QList<PointData> samples = wanderingSamples(21, 160);
    Graphics shown;
    Graphics kept;
    BrushRibbon ribbon;
    BrushRibbon keptRibbon;
    QImage screen(600, 600, QImage::Format_RGB32);
    for (qsizetype n = 0; n < samples.size(); ++n) {
        const double width = samples[n].brushWidth * (0.55 + 0.4 * std::sin(double(n)));
        ribbon.append(samples[n], 0x224466, width, shown);
        keptRibbon.append(samples[n], 0x224466, width, kept);
        shown.takeContentChange();
        QPainter painter(&screen);
        Renderer::render(painter, shown, QTransform::fromScale(2, 2));
    }
    ribbon.finish(shown);
    keptRibbon.finish(kept);
    for (double y = 0; y < 300; y += 1.1) {
        for (double x = 0; x < 300; x += 1.1)
            ASSERT_EQ(shown.hitsContent({ x, y }), kept.hitsContent({ x, y })) << x << ", " << y;
    }
    QImage elsewhere(450, 450, QImage::Format_RGB32), keptElsewhere(450, 450, QImage::Format_RGB32);
    elsewhere.fill(Qt::white);
    keptElsewhere.fill(Qt::white);
    {
        QPainter painter(&elsewhere);
        Renderer::render(painter, shown, QTransform::fromScale(1.5, 1.5));
        QPainter keptPainter(&keptElsewhere);
        Renderer::render(keptPainter, kept, QTransform::fromScale(1.5, 1.5));
    }
    EXPECT_EQ(elsewhere, keptElsewhere);
    EXPECT_EQ(committed(shown), committed(kept));
}

} // namespace
