/*
 * Checks how a 640 x 1136 stage reaches a surface: the transform that fits it, the image taken of
 * it, and painting through that transform. The fit case table feeds the last test, which paints
 * with the transform for 1280 x 1136 and reads pixels on both sides of each edge. Each test gets a
 * stage of its own from the fixture.
 */
#include "app/StageView.h"

#include "display/Stage.h"
#include "support/Box.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace ink {
namespace {

class StageViewTest : public ::testing::Test {
protected:
    // Must stay declared before the stage, whose initializer uses it: members are initialized in
    // declaration order.
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
};

TEST_F(StageViewTest, FitScalesToTheTighterSideAndCentres)
{
    struct Case {
        QSizeF surface;
        double scale;
        QPointF offset;
    };
    // The scale is the smaller of width / 640 and height / 1136, and the offset is half of what is
    // left over. For 1280 x 1136 that is min(2, 1) = 1 and (1280 - 640) / 2 = 320; for 320 x 1136
    // it is 0.5 and (1136 - 568) / 2 = 284.
    const Case cases[] = {
        { { 640, 1136 }, 1, { 0, 0 } },
        { { 1280, 1136 }, 1, { 320, 0 } }, // bars left and right
        { { 320, 1136 }, 0.5, { 0, 284 } }, // bars above and below
        { { 960, 1704 }, 1.5, { 0, 0 } },
    };
    for (const Case& c : cases) {
        const QTransform fit = StageView::fit(*stage, c.surface);
        EXPECT_DOUBLE_EQ(fit.m11(), c.scale) << c.surface.width();
        EXPECT_DOUBLE_EQ(fit.m22(), c.scale) << c.surface.width();
        EXPECT_EQ(fit.map(QPointF(0, 0)), c.offset) << c.surface.width();
        EXPECT_EQ(fit.map(QPointF(320, 568)), QPointF(c.surface.width() / 2, c.surface.height() / 2));
    }
}

TEST_F(StageViewTest, SnapshotIsTheWholeStageOnWhitePaper)
{
    auto box = addBox(*stage, "box", QRectF(0, 0, 10, 10));
    // The box fills the last ten pixels each way, x 630 to 639 and y 1126 to 1135, so (629, 1125)
    // is the nearest paper diagonally outside it.
    box->setPosition(630, 1126);
    addBox(*stage, "outside", QRectF(-50, -50, 40, 40)); // off the stage: not in the picture
    const QImage shot = StageView::snapshot(*stage);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    EXPECT_EQ(shot.pixel(635, 1131), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(629, 1125), qRgb(255, 255, 255));
}

TEST_F(StageViewTest, PaintDrawsThePaperAndTheTreeThroughTheTransform)
{
    addBox(*stage, "box", QRectF(0, 0, 10, 10));
    QImage surface(1280, 1136, QImage::Format_RGB32);
    // Blue is neither paper nor box, so a pixel that is still blue was not painted.
    surface.fill(Qt::blue);
    QPainter painter(&surface);
    StageView::paint(painter, *stage, StageView::fit(*stage, surface.size()));
    painter.end();
    EXPECT_EQ(surface.pixel(319, 10), qRgb(0, 0, 255)); // the bar is left as it was
    EXPECT_EQ(surface.pixel(325, 5), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(335, 5), qRgb(255, 255, 255));
    // The paper spans x 320 to 959, since 320 + 640 = 960 is the first column of the right bar.
    EXPECT_EQ(surface.pixel(959, 1135), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(960, 10), qRgb(0, 0, 255));
}

} // namespace
} // namespace ink
