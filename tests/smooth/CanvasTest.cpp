/*
 * Sends pointer input to a smoothing canvas and checks the strokes, their handles and caches, and
 * the pixels they leave. A press on the hit area starts a stroke, moves over it add handles, and a
 * release on it freezes the computed curve in the stroke's cache. The fixture takes points in
 * container coordinates and converts them to the stage. Results are read from the strokes
 * themselves or from committed, which paints the container at twice its size.
 */
#include "smooth/Canvas.h"

#include "display/Stage.h"
#include "smooth/PencilTestSupport.h"
#include "support/Box.h"

namespace ink {
namespace {

// An interactive node that takes the pointer over its rectangle, like a caption on a panel.

// A canvas with the panel's settings, its container on a panel that is moved and scaled on the
// stage, so that container coordinates differ from stage coordinates.
class CanvasTest : public PencilFixture {
protected:
    CanvasTest()
    {
        stage->addChild(panel);
        // With this offset and the scale of 2, panel point (10, 10) lies at (120, 220) on the
        // stage, so handles recorded in stage coordinates by mistake would fail the comparisons.
        panel->setPosition(100, 200);
        panel->setScale(2);
        panel->addChild(canvas.container());
        canvas.setSmoothDistance(3);
        canvas.setSmoothTolerance(1.2);
    }

    // Pointer input at container coordinates.
    QPointF onStage(const QPointF& local) const { return canvas.container()->localToGlobal(local); }
    void press(const QPointF& local) { stage->pointerDown(onStage(local)); }
    void move(const QPointF& local) { stage->pointerMove(onStage(local)); }
    void release(const QPointF& local) { stage->pointerUp(onStage(local)); }
    // The first point is sent twice, as the press and as the first move, because a press alone
    // adds no handle and the curve would start at the second point.
    void drag(const QList<QPointF>& path)
    {
        press(path.first());
        for (const QPointF& at : path)
            move(at);
        release(path.last());
    }

    // The container alone, drawn at twice its size as a panel commit draws it.
    QImage committed() const
    {
        // The 99 by 49 canvas gives an image of 198 by 98, in which a pixel is at twice its
        // container coordinate. The panel's own offset and scale play no part.
        return paint(*canvas.container(), canvasRect.size().toSize() * 2, QTransform::fromScale(2, 2));
    }

    const QRectF canvasRect { 0, 0, 99, 49 };
    // Has to stand before stage, which is built from it, since members are initialised in the
    // order of their declaration.
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    NodePtr panel = make<Node>();
    Canvas canvas { canvasRect };
};

TEST(CanvasDefaults, WithoutARectangle)
{
    const Canvas canvas;
    EXPECT_EQ(canvas.rect(), QRectF(0, 0, 640, 480));
    EXPECT_EQ(canvas.thickness(), 2);
    EXPECT_EQ(canvas.color(), 0x31335Eu);
    EXPECT_EQ(canvas.alpha(), 1);
    EXPECT_EQ(canvas.smoothDistance(), 10);
    EXPECT_EQ(canvas.smoothTolerance(), 3);
    EXPECT_EQ(canvas.debug(), Canvas::Debug::Off);
    EXPECT_TRUE(canvas.strokes().empty());
    EXPECT_EQ(canvas.currentStroke(), nullptr);
    EXPECT_EQ(canvas.container()->hitTest({ 639, 479 }), canvas.container());
    EXPECT_EQ(canvas.container()->hitTest({ 641, 240 }), nullptr);
}

TEST_F(CanvasTest, HitAreaOfAlphaZeroTakesPressesAndLeavesNoMark)
{
    press({ 98, 48 });
    ASSERT_EQ(canvas.strokes().size(), 1u);
    EXPECT_EQ(canvas.currentStroke(), canvas.strokes().front());
    EXPECT_EQ(canvas.container()->children().back(), canvas.currentStroke());
    release({ 98, 48 });

    // x = 100 is just past the right edge of the canvas at 99.
    press({ 100, 20 });
    release({ 100, 20 });
    EXPECT_EQ(canvas.strokes().size(), 1u) << "a press off the hit area starts no stroke";

    EXPECT_TRUE(markBounds(committed()).isNull());
    canvas.setDebug(Canvas::Debug::ShowHitArea);
    const QImage shown = committed();
    // Pixel (50, 50) is container point (25, 25), well inside the hit area.
    EXPECT_NE(rgb(shown, 50, 50), 0xFFFFFFu);
    EXPECT_GT(qRed(shown.pixel(50, 50)), 240) << "only faintly visible";
    // The new area covers only the first 20 by 20 pixels of the image, so pixel (50, 50) has to be
    // white again.
    canvas.setRect({ 0, 0, 10, 10 });
    EXPECT_EQ(rgb(committed(), 50, 50), 0xFFFFFFu) << "a new rectangle replaces the old hit area";
}

TEST_F(CanvasTest, PressAndReleaseWithoutAMoveDrawsNothing)
{
    press({ 30, 20 });
    release({ 30, 20 });
    ASSERT_EQ(canvas.strokes().size(), 1u);
    const Stroke& stroke = *canvas.strokes().front();
    EXPECT_TRUE(stroke.handles().isEmpty());
    EXPECT_EQ(stroke.commandCount(), 0u);
    EXPECT_TRUE(markBounds(committed()).isNull());
}

TEST_F(CanvasTest, MovesAddPointsInContainerCoordinatesAndTheReleaseCachesThem)
{
    drag({ { 10, 10 }, { 20, 12 }, { 30, 18 }, { 40, 30 }, { 50, 30 } });
    const Stroke& stroke = *canvas.currentStroke();
    ASSERT_FALSE(stroke.handles().isEmpty());
    expectNear(stroke.handles().first(), { 10, 10 });
    expectNear(stroke.handles().last(), { 50, 30 });
    ASSERT_TRUE(stroke.cache().has_value());
    EXPECT_EQ(*stroke.cache(), Cubic::compute(stroke.handles()));
    // Doubled, the curve spans 20 to 100 across and 20 to 60 down. The line of 2 units is 4 pixels
    // wide and adds 2 on each side: 18 to 102 and 18 to 62, hence 84 by 44.
    EXPECT_EQ(markBounds(committed()), QRect(18, 18, 84, 44)) << "the curve from (10, 10) to (50, 30)";
}

TEST_F(CanvasTest, OnlyMovesOverTheHitAreaAddPoints)
{
    // Covers x from 40 to 60 over the full height, so the move to (50, 10) meets this box and not
    // the hit area beneath.
    const auto caption = make<Box>(QString(), QRectF(40, 0, 20, 49));
    panel->addChild(caption);
    press({ 10, 10 });
    // Repeats the press position to give the stroke a first handle, which lastPoint needs.
    move({ 10, 10 });
    const Stroke& stroke = *canvas.currentStroke();
    const auto lastPoint = [&] { return stroke.handles().last(); };
    move({ 50, 10 });
    EXPECT_EQ(lastPoint(), QPointF(10, 10)) << "over the caption";
    move({ 150, 10 });
    EXPECT_EQ(lastPoint(), QPointF(10, 10)) << "off the hit area";
    move({ 30, 20 });
    EXPECT_EQ(lastPoint(), QPointF(30, 20)) << "back over the hit area";

    release({ 150, 10 });
    EXPECT_FALSE(stroke.cache().has_value()) << "a release elsewhere does not reach the container";
}

TEST_F(CanvasTest, FlushRemovesAndClearsEveryStrokeAndEndsTheGesture)
{
    drag({ { 10, 10 }, { 20, 20 } });
    // Left without a release, so that the flush meets one finished stroke and one still being
    // drawn.
    press({ 30, 30 });
    move({ 40, 30 });
    // A copy of the list, whose shared pointers keep the strokes alive for the checks after the
    // canvas has let go of them.
    const std::vector<std::shared_ptr<Stroke>> strokes = canvas.strokes();
    ASSERT_EQ(strokes.size(), 2u);

    canvas.flush();
    EXPECT_TRUE(canvas.strokes().empty());
    EXPECT_EQ(canvas.currentStroke(), nullptr);
    EXPECT_EQ(canvas.container()->children().size(), 1u) << "only the hit area is left";
    for (const std::shared_ptr<Stroke>& stroke : strokes) {
        EXPECT_EQ(stroke->canvas(), nullptr);
        EXPECT_TRUE(stroke->handles().isEmpty());
        EXPECT_EQ(stroke->commandCount(), 0u);
    }
    // The first stroke was released and so has a cache; the flush empties it but does not remove
    // it.
    EXPECT_TRUE(strokes.front()->cache()->isEmpty());

    // The pointer is still down here, so this move would draw on if the flush had not ended the
    // gesture.
    move({ 45, 35 });
    strokes.back()->addPoint(45, 35);
    EXPECT_TRUE(strokes.back()->handles().isEmpty()) << "a flushed stroke takes no more points";
    EXPECT_TRUE(markBounds(committed()).isNull());
}

TEST_F(CanvasTest, RefreshCacheFreezesEveryStrokeAgain)
{
    drag({ { 10, 10 }, { 20, 30 }, { 40, 10 } });
    drag({ { 10, 40 }, { 60, 40 } });
    // Changed after the strokes were frozen. At 0.5 each handle gives two samples, so the sizes
    // below fit only if refreshCache computes the curves anew.
    Cubic::settings().setPrecision(0.5);
    canvas.refreshCache();
    for (const std::shared_ptr<Stroke>& stroke : canvas.strokes())
        EXPECT_EQ(stroke->cache()->size(), 2 * stroke->handles().size());
}

TEST_F(CanvasTest, LineOfTwoUnitsIsFourPixelsWideAtScaleTwo)
{
    drag({ { 10, 10 }, { 30, 10 }, { 60, 10 } });
    const QImage raster = committed();
    // The columns are at 20, 35 and 50 in the container, away from the line's ends at 10 and 60.
    // Its centre at y = 10 falls on 20, so rows 18 to 21 are coloured and 17 and 22 stay white.
    for (int x : { 40, 70, 100 }) {
        SCOPED_TRACE(x);
        for (int y = 17; y <= 22; ++y)
            EXPECT_EQ(rgb(raster, x, y), y >= 18 && y <= 21 ? Canvas::defaultColor : 0xFFFFFFu) << y;
    }
}

} // namespace
} // namespace ink
