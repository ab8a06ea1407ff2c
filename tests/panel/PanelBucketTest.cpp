#include "PanelToolFixture.h"
#include "display/Event.h"
#include "panel/tools/BucketTool.h"
#include "shell/CloseGapsChoice.h"

#include <cmath>

namespace ink {
namespace {

constexpr QRgb teal = 0xFF009788;
constexpr QRgb black = 0xFF000000;

class PanelBucketTest : public PanelToolFixture {
protected:
    // A black square outline from (40, 40) to (100, 100) pixels on white paper.
    static void drawSquare(Raster& raster)
    {
        raster.fill(QRect(40, 40, 61, 61), black);
        raster.fill(QRect(41, 41, 59, 59), white);
    }

    enum class Area { Inside, Outside };

    // The picture as it should be after a fill of the inside or of the outside of the square.
    static QImage expectedFill(const Raster& drawn, Area area)
    {
        QImage image = drawn.image().copy();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool in = QRect(41, 41, 59, 59).contains(x, y);
                if (image.pixel(x, y) == white && in == (area == Area::Inside))
                    image.setPixel(x, y, teal);
            }
        }
        return image;
    }
};

TEST_F(PanelBucketTest, ATapFillsTheConnectedAreaAndEveryTapTakesASnapshot)
{
    const auto panel = widePanel();
    focus(*panel);
    drawSquare(*panel->canvasBitmap);
    choose(QStringLiteral("bucketButton"));
    editor->state().colorIs = 0x009788;
    const QImage outsideFilled = expectedFill(*panel->canvasBitmap, Area::Outside);
    const std::size_t snapshots = editor->history().clipboard().size();

    tap(panel->localToGlobal({ 300.25, 150.75 }));
    EXPECT_EQ(panel->canvasBitmap->image(), outsideFilled);
    ASSERT_EQ(editor->history().clipboard().size(), snapshots + 1);
    EXPECT_EQ(editor->history().clipboard().back()->image(), outsideFilled) << "taken after the fill";

    tap(panel->localToGlobal({ 5, 5 })); // the same colour again
    EXPECT_EQ(panel->canvasBitmap->image(), outsideFilled);
    EXPECT_EQ(editor->history().clipboard().size(), snapshots + 2);

    tap(panel->localToGlobal({ 35, 35 })); // inside the square: pixel (70, 70)
    EXPECT_EQ(panel->canvasBitmap->pixel(70, 70), teal);
    EXPECT_EQ(panel->canvasBitmap->pixel(40, 70), black);
}

TEST_F(PanelBucketTest, APressInPageModeFillsNothing)
{
    const auto panel = halfPanel();
    chooseInPageMode(*panel, QStringLiteral("bucketButton"));
    editor->state().colorIs = 0x009788;
    tap(panel->localToGlobal({ 50, 50 })); // focuses the panel
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_TRUE(isWhite(*panel->canvasBitmap));
}

class PanelBucketInCircle : public PanelBucketTest, public ::testing::WithParamInterface<const char*> { };

// A circle drawn in one stroke, from its press point round to the same point, is closed: a tap
// inside fills the inside alone. The fill reaches into the line's antialiased edge, so walking out
// from the middle no pixel is lighter than the fill colour until the line itself.
TEST_P(PanelBucketInCircle, ACircleDrawnInOneStrokeHoldsTheFillWithNoLightRing)
{
    const auto panel = widePanel();
    focus(*panel);
    choose(QString::fromLatin1(GetParam()));
    const QPointF centre(150, 130);
    QList<QPointF> circle;
    for (int step = 0; step <= 48; ++step)
        circle.append(centre + 60 * QPointF(std::cos(step * M_PI / 24), std::sin(step * M_PI / 24)));
    drag(*panel, circle);
    release(*panel, circle.last());
    choose(QStringLiteral("bucketButton"));
    editor->state().colorIs = 0x3366CC;
    tap(panel->localToGlobal(centre));

    const QRgb fill = 0xFF3366CC;
    EXPECT_EQ(pixelAt(*panel, centre), fill);
    EXPECT_EQ(pixelAt(*panel, { 400, 30 }), white) << "the fill stays inside";
    const QPoint middle = (centre * PanelCanvas::scale).toPoint();
    for (int degrees = 0; degrees < 360; ++degrees) {
        const QPointF direction(std::cos(degrees * M_PI / 180), std::sin(degrees * M_PI / 180));
        for (double r = 0;; r += 0.25) {
            ASSERT_LT(r, 130) << degrees << " degrees: no line";
            const QPoint at = middle + (r * direction).toPoint();
            const QRgb p = panel->canvasBitmap->pixel(at.x(), at.y());
            if (qRed(p) <= 0x20 && qGreen(p) <= 0x20 && qBlue(p) <= 0x20)
                break;
            ASSERT_TRUE(qRed(p) <= qRed(fill) && qGreen(p) <= qGreen(fill) && qBlue(p) <= qBlue(fill))
                << degrees << " degrees, " << r << " pixels out: " << std::hex << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PanelBucketInCircle, ::testing::Values("brushButton", "pencilButton"));

// A press on a child (a caption's text line) is measured in that child's own coordinates.
TEST(BucketToolTest, TheStartPixelIsThePressInTheHitNodeTimesTwo)
{
    const auto panel = make<Node>();
    const auto child = make<Node>();
    child->setPosition(30, 20);
    panel->addChild(child);
    Event press;
    press.stagePos = { 40.8, 25.3 };
    press.target = child;
    EXPECT_EQ(BucketTool::startPixel(press), QPoint(21, 10));
    press.target = panel;
    EXPECT_EQ(BucketTool::startPixel(press), QPoint(81, 50));
}

// The option starts off, so the bucket fills exactly; its button in every strip turns it on, shows
// frame 2, keeps the fill inside the square, and comes back on at the next start.
TEST_F(PanelBucketTest, CloseGapsStartsOffTurnsOnFromItsButtonAndIsKept)
{
    const auto panel = widePanel();
    focus(*panel);
    choose(QStringLiteral("bucketButton"));
    editor->state().colorIs = 0x009788;
    const auto buttonOf = [this](const Strip* strip) { return strip->buttons->closeGapsButton; };
    const Strip* strip = editor->editorScreen().stripOf(*panel);
    // The square with a 6-pixel gap in its top side, which the exact fill leaks through.
    const auto drawSquareWithGap = [](Raster& raster) {
        drawSquare(raster);
        raster.fill(QRect(67, 40, 6, 1), 0xFFFFFFFF);
    };
    EXPECT_EQ(buttonOf(strip)->currentState(), CloseGapsChoice::Off);
    EXPECT_TRUE(buttonOf(strip)->isVisible() && buttonOf(strip)->parent()->isVisible());
    drawSquareWithGap(*panel->canvasBitmap);
    tap(panel->localToGlobal({ 35, 35 }));
    EXPECT_EQ(panel->canvasBitmap->pixel(300, 150), teal) << "the exact fill leaks";

    tap(*buttonOf(strip));
    for (const Strip* each : editor->editorScreen().strips())
        EXPECT_EQ(buttonOf(each)->currentState(), CloseGapsChoice::On);
    drawSquareWithGap(*panel->canvasBitmap);
    panel->canvasBitmap->fill(QRect(0, 0, 30, 30), white);
    tap(panel->localToGlobal({ 35, 35 }));
    EXPECT_EQ(panel->canvasBitmap->pixel(70, 70), teal);
    EXPECT_EQ(panel->canvasBitmap->pixel(20, 20), white) << "no leak through the gap";

    closeEditor();
    openEditorSeenHelp();
    EXPECT_TRUE(editor->state().closeGaps);
    EXPECT_EQ(buttonOf(editor->editorScreen().strips()[1])->currentState(), CloseGapsChoice::On);
}

} // namespace
} // namespace ink
