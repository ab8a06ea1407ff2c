#include "display/PaintTarget.h"

#include "display/DeviceCache.h"
#include "display/Node.h"
#include "display/Raster.h"
#include "display/Renderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ink {
namespace {

// A node that notes the target of each paint of its content and of each preparation while hidden.
class TargetNoter : public Node {
public:
    QRectF contentBounds() const override { return { 0, 0, 10, 10 }; }
    void paintContent(QPainter&) const override { painted.push_back(PaintTarget::current()); }
    void prepareHidden(const QTransform&, QPainter::RenderHints) const override
    {
        prepared.push_back(PaintTarget::current());
    }

    mutable std::vector<PaintTarget::Kind> painted;
    mutable std::vector<PaintTarget::Kind> prepared;
};

// A raster drawn from the tree is a picture: its paints are the picture's, and it gets no hidden
// node ready to be shown, which only the screen's paints do.
TEST(PaintTarget, ARasterDrawnFromTheTreeIsAPictureAndPreparesNothingHidden)
{
    const auto root = std::make_shared<TargetNoter>();
    const auto hidden = std::make_shared<TargetNoter>();
    hidden->setVisible(false);
    root->addChild(hidden);

    QImage screen(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    Renderer::render(painter, *root, QTransform());
    const RasterPtr picture = Raster::create(20, 20, Transparency::Opaque, 0xFFFFFFFF);
    picture->draw(*root, QTransform::fromScale(0.8, 0.8), Smoothing::On);
    Renderer::render(painter, *root, QTransform());

    using Kinds = std::vector<PaintTarget::Kind>;
    EXPECT_EQ(root->painted, Kinds({ PaintTarget::Screen, PaintTarget::Picture, PaintTarget::Screen }));
    EXPECT_EQ(hidden->prepared, Kinds({ PaintTarget::Screen, PaintTarget::Screen }));
    EXPECT_EQ(PaintTarget::current(), PaintTarget::Screen);
}

// The screen's pixels and a picture's are kept apart: painting each again where it was is a copy,
// however the paints alternate.
TEST(PaintTarget, TheScreenAndAPictureEachKeepTheirOwnDevicePixels)
{
    DeviceCache cache;
    int drawn = 0;
    const auto draw = [&drawn](QPainter& onto) {
        ++drawn;
        onto.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    };
    QImage screen(40, 40, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    QImage picture = screen;
    const auto paint = [&](QImage& image, const QTransform& toDevice) {
        QPainter painter(&image);
        painter.setTransform(toDevice);
        cache.paint(painter, QRectF(0, 0, 10, 10), draw);
    };
    for (int round = 0; round < 3; ++round) {
        paint(screen, QTransform::fromTranslate(5, 5));
        const PaintTarget::Scope forPicture(PaintTarget::Picture);
        paint(picture, QTransform::fromTranslate(3, 7).scale(0.8, 0.8));
    }
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(screen.pixel(5, 5), QColor(Qt::red).rgba());
    EXPECT_EQ(picture.pixel(4, 8), QColor(Qt::red).rgba());

    cache.clear();
    paint(screen, QTransform::fromTranslate(5, 5));
    EXPECT_EQ(drawn, 3) << "a cleared cache draws afresh";
}

} // namespace
} // namespace ink
