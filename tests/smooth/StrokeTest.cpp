#include "display/Renderer.h"
#include "smooth/Canvas.h"
#include "smooth/PencilTestSupport.h"
#include "smooth/Simplify.h"
#include "support/PixelDifference.h"

#include <QPainter>
#include <cmath>
#include <functional>

namespace ink {
namespace {

// A stroke owned by a canvas with the panel's smoothing, drawn in black, outside any stage.
class StrokeTest : public PencilFixture {
protected:
    StrokeTest()
    {
        canvas.setSmoothDistance(3);
        canvas.setSmoothTolerance(1.2);
        canvas.setColor(0);
    }

    void addPoints(const QList<QPointF>& samples)
    {
        for (const QPointF& p : samples)
            stroke->addPoint(p.x(), p.y());
    }
    QImage shown() const { return paint(*stroke, { 100, 60 }); }

    Canvas canvas;
    std::shared_ptr<Stroke> stroke = make<Stroke>(canvas);
};

const QList<QPointF> bend { { 10, 40 }, { 30, 10 }, { 50, 40 }, { 70, 10 }, { 90, 40 } };

TEST_F(StrokeTest, PointsFollowTheRendererAtEveryRead)
{
    const struct {
        QString renderer;
        std::function<QList<QPointF>(const QList<QPointF>&)> curve;
    } cases[] = {
        { Stroke::CUBIC, Cubic::compute },
        { Stroke::CATMULL_ROM, CatmullRom::compute },
        { Stroke::CARDINAL, Cardinal::compute },
        { "bezier", [](const QList<QPointF>&) { return QList<QPointF>(); } },
    };
    stroke->setHandles(bend);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer.toStdString());
        Stroke::setRenderer(c.renderer);
        EXPECT_EQ(stroke->points(), c.curve(bend));
    }
}

TEST_F(StrokeTest, WithAnUnknownRendererTheStrokeKeepsWhatItLastDrew)
{
    addPoints(bend);
    const QImage before = shown();
    Stroke::setRenderer("bezier");
    stroke->addPoint(95, 20);
    stroke->cachePath();
    EXPECT_TRUE(stroke->cache()->isEmpty());
    EXPECT_EQ(shown(), before);
}

TEST_F(StrokeTest, EveryPointSimplifiesTheWholeStrokeAgain)
{
    addPoints({ { 0, 0 }, { 1, 0 }, { 2, 0 } });
    EXPECT_EQ(stroke->handles(), QList<QPointF>({ { 0, 0 }, { 2, 0 } }));
    addPoints({ { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 9, 0 } });
    EXPECT_EQ(stroke->handles(), QList<QPointF>({ { 0, 0 }, { 9, 0 } })) << "earlier handles dropped";
}

TEST_F(StrokeTest, OneHandleIsPlottedAsADot)
{
    stroke->addPoint(20, 30);
    EXPECT_EQ(stroke->points(), QList<QPointF>(11, QPointF(20, 30)));
    const QRect dot = markBounds(shown());
    EXPECT_FALSE(dot.isNull());
    EXPECT_TRUE(QRect(18, 28, 4, 4).contains(dot)) << "no farther than the line's half width";
}

TEST_F(StrokeTest, PlotLinesReadsTheOwnersStyleAndKeepsItsDrawingForNoPoints)
{
    canvas.setThickness(4);
    canvas.setColor(0xFF0000);
    stroke->plotLines({ { 10, 20 }, { 50, 20 } });
    EXPECT_EQ(markBounds(shown()), QRect(8, 18, 44, 4));
    EXPECT_EQ(rgb(shown(), 30, 20), 0xFF0000u);

    stroke->plotLines({});
    EXPECT_EQ(markBounds(shown()), QRect(8, 18, 44, 4));

    canvas.setColor(0x0000FF);
    canvas.setAlpha(0.5);
    stroke->plotLines({ { 10, 40 }, { 50, 40 } });
    EXPECT_EQ(rgb(shown(), 30, 20), 0xFFFFFFu) << "the drawing is replaced";
    EXPECT_EQ(rgb(shown(), 30, 40), 0x7F7FFFu);
}

// A curve long enough for several paths of lines, wandering over the stroke's 100 x 60 picture and
// crossing itself, its points a unit or two apart.
QList<QPointF> wanderingCurve()
{
    QList<QPointF> points;
    for (int k = 0; k < int(3 * Stroke::linesPerPath + 10); ++k)
        points.append({ 50 + 40 * std::sin(k / 23.0), 30 + 22 * std::sin(k / 14.0 + 1) });
    return points;
}

// Drawn as a commit draws it, at twice the size.
QImage committed(const Node& node)
{
    return paint(node, { 200, 120 }, QTransform::fromScale(2, 2));
}

// The same lines as one outline, for comparison with the plot.
QImage plottedAsOneOutline(const Canvas& canvas, const QList<QPointF>& points)
{
    Graphics outline;
    outline.moveTo(points.first().x(), points.first().y());
    outline.lineStyle(canvas.thickness(), canvas.color(), canvas.alpha());
    for (const QPointF& point : points)
        outline.lineTo(point.x(), point.y());
    return committed(outline);
}

// At full opacity the plot is split into paths, whose round ends meet as a join would, up to a few
// antialiased edge pixels where paths meet or cross; a translucent plot stays one outline, since
// the overlapping ends of two paths would show darker.
TEST_F(StrokeTest, PlotLinesLooksLikeOneOutlineAtEveryOpacity)
{
    const QList<QPointF> points = wanderingCurve();
    const struct {
        double alpha;
        int largestDifference;
    } cases[] = { { 1, 96 }, { 0.5, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha);
        canvas.setAlpha(c.alpha);
        stroke->plotLines(points);
        const PixelDifference difference
            = pixelDifference(committed(*stroke), plottedAsOneOutline(canvas, points));
        EXPECT_LE(difference.largest, c.largestDifference);
        EXPECT_LT(difference.pixels * 50, difference.inked) << "fewer than 2% of the line's pixels differ";
    }
}

TEST_F(StrokeTest, CachePathFreezesTheCurveThatDrawReplots)
{
    addPoints(bend);
    const QImage live = shown();
    stroke->cachePath();
    EXPECT_EQ(*stroke->cache(), stroke->points());
    EXPECT_EQ(shown(), live);

    Cubic::settings().setPrecision(1);
    stroke->clear();
    stroke->draw();
    EXPECT_EQ(shown(), live) << "drawn from the cache, not from the handles";
}

TEST_F(StrokeTest, DrawHandlesMarksEveryHandleOverTheStroke)
{
    addPoints({ { 20, 30 }, { 80, 30 } });
    stroke->cachePath();
    EXPECT_EQ(rgb(shown(), 20, 35), 0xFFFFFFu);
    stroke->drawHandles();
    const QImage marked = shown();
    for (const QPoint& onCircle : { QPoint(20, 35), QPoint(15, 30), QPoint(80, 25), QPoint(85, 30) }) {
        SCOPED_TRACE(testing::Message() << onCircle.x() << ", " << onCircle.y());
        const int red = qRed(marked.pixel(onCircle));
        EXPECT_LT(red, 230) << "a half-transparent black hairline";
        EXPECT_GT(red, 100) << "a half-transparent black hairline";
    }
    EXPECT_EQ(rgb(marked, 50, 29), 0u) << "the stroke is still there";
}

// A long pencil path: loops, a straight run whose handles collapse pass after pass, and a
// back-and-forth; sub-pixel, or rounded to whole units as a mouse gives them.
QList<QPointF> longPencilPath(bool wholeUnits)
{
    QList<QPointF> path;
    for (int k = 0; k < 900; ++k) {
        QPointF at = k < 300 ? QPointF(50 + 38 * std::sin(k / 17.0), 30 + 24 * std::sin(k / 9.0 + 1))
            : k < 500        ? QPointF(12 + (k - 300) * 0.4, 50 - (k - 300) * 0.15)
                             : QPointF(50 + 45 * std::sin(k / 5.0), 30 + 20 * std::sin(k / 61.0));
        path.append(wholeUnits ? QPointF(std::round(at.x()), std::round(at.y())) : at);
    }
    return path;
}

// After every sample the handles are those of the whole list simplified again, and the stroke,
// shown between samples as the screen shows it and cached at the end, draws what a stroke plotted
// afresh from those handles draws.
TEST_F(StrokeTest, ALongStrokeIsSimplifiedAndPlottedAsIfAllWereDoneAgainAtEverySample)
{
    for (const bool wholeUnits : { false, true }) {
        SCOPED_TRACE(wholeUnits ? "whole units" : "sub-pixel");
        const auto drawn = make<Stroke>(canvas);
        QList<QPointF> expected;
        QImage screen(300, 180, QImage::Format_RGB32);
        for (const QPointF& p : longPencilPath(wholeUnits)) {
            drawn->addPoint(p.x(), p.y());
            expected.append(p);
            expected = Simplify::simplifyLang(expected, 3, 1.2);
            ASSERT_EQ(drawn->handles(), expected);
            QPainter painter(&screen);
            Renderer::render(painter, *drawn, QTransform::fromScale(3, 3));
        }
        drawn->cachePath();
        const auto replotted = make<Stroke>(canvas);
        replotted->setHandles(expected);
        replotted->cachePath();
        EXPECT_EQ(drawn->commandCount(), replotted->commandCount());
        EXPECT_EQ(committed(*drawn), committed(*replotted));
        EXPECT_EQ(paint(*drawn, { 300, 180 }, QTransform::fromScale(3, 3)),
            paint(*replotted, { 300, 180 }, QTransform::fromScale(3, 3)));
    }
}

} // namespace
} // namespace ink
