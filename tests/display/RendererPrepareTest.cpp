#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "display/SvgArt.h"

#include <QPainter>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ink {
namespace {

// A node that notes the device transform, hints and target of each preparation and each paint.
class PaintNoter : public Node {
public:
    struct Seen {
        QTransform toDevice;
        QPainter::RenderHints hints;
        PaintTarget::Kind target;
        bool operator==(const Seen&) const = default;
    };
    QRectF contentBounds() const override { return { 0, 0, 10, 10 }; }
    void prepareContent(const QPainter& model) const override { prepared.push_back(seen(model)); }
    void paintContent(QPainter& painter) const override { painted.push_back(seen(painter)); }

    mutable std::vector<Seen> prepared;
    mutable std::vector<Seen> painted;

private:
    static Seen seen(const QPainter& painter)
    {
        return { painter.deviceTransform(), painter.renderHints(), PaintTarget::current() };
    }
};

// The walk meets the nodes a render paints, through the transforms and with the hints the render gives
// them, and passes over what the render leaves out: hidden, transparent and skipped nodes.
TEST(RendererPrepare, MeetsWhatARenderPaintsAsTheRenderPaintsIt)
{
    const auto root = std::make_shared<PaintNoter>();
    const auto moved = std::make_shared<PaintNoter>();
    moved->setPosition(3.25, 7);
    moved->setScale(1.5);
    root->addChild(moved);
    const auto inner = std::make_shared<PaintNoter>();
    inner->setRotation(90);
    moved->addChild(inner);
    std::vector<std::shared_ptr<PaintNoter>> leftOut(3);
    for (auto& node : leftOut) {
        node = std::make_shared<PaintNoter>();
        root->addChild(node);
    }
    leftOut[0]->setVisible(false);
    leftOut[1]->setAlpha(0);
    const Renderer::Skip skip = [&](const Node& node) { return &node == leftOut[2].get(); };

    const QTransform toTarget = QTransform::fromTranslate(-45, 5) * QTransform::fromScale(0.8, 0.8);
    Renderer::prepare(*root, toTarget, Smoothing::On, skip, PaintTarget::Picture);
    QImage picture(60, 60, QImage::Format_RGB32);
    QPainter painter(&picture);
    Renderer::render(painter, *root, toTarget, Smoothing::On, skip, PaintTarget::Picture);

    for (const auto& node : { root, moved, inner }) {
        ASSERT_EQ(node->prepared.size(), 1u);
        EXPECT_EQ(node->prepared, node->painted);
        EXPECT_EQ(node->prepared.front().target, PaintTarget::Picture);
    }
    for (const auto& node : leftOut)
        EXPECT_TRUE(node->prepared.empty());
    EXPECT_EQ(PaintTarget::current(), PaintTarget::Screen);
}

// Two discs on a band, drawn from a file, so no picture is shared between trees.
QString artFile()
{
    static QTemporaryFile file;
    if (file.fileName().isEmpty() && file.open()) {
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60" viewBox="0 0 120 60">
            <rect x="0" y="20" width="120" height="20" fill="#2040C0"/>
            <circle cx="30" cy="30" r="28" fill="#E03020"/>
            <circle cx="90" cy="30" r="20" fill="#20A040" fill-opacity="0.6"/></svg>)");
        file.close();
    }
    return file.fileName();
}

// A page-like tree: art drawn off its scale steps and at one, tinted art, and a scribbled picture shown
// smaller, cut to a path.
struct Scene {
    std::shared_ptr<Node> root = make<Node>();
    std::shared_ptr<SvgArt> art = make<SvgArt>(artFile(), QSizeF(640, 320));
    std::shared_ptr<SvgArt> onStep = make<SvgArt>(artFile(), QSizeF(120, 60));
    std::shared_ptr<SvgArt> tinted = make<SvgArt>(artFile(), QSizeF(90, 45));
    RasterPtr raster = Raster::create(300, 200, Transparency::Opaque);
    std::shared_ptr<Picture> picture = make<Picture>(raster);

    Scene()
    {
        onStep->setPosition(100, 400);
        onStep->setScale(1 / 0.8); // one device pixel a unit, on whole pixels
        tinted->setTint(0x7030A0);
        tinted->setPosition(380.3, 410.6);
        for (int i = 0; i < 12; ++i)
            raster->fill(QRect(i * 23, (i * 37) % 170, 20, 30), 0xFF000000u | (0x1F3F7Fu * (i + 1)));
        picture->setPosition(60.4, 560.2);
        picture->setScale(0.5);
        QPainterPath clip;
        clip.addEllipse(QRectF(0, 0, 300, 200));
        picture->setClipPath(clip);
        for (const NodePtr& node : std::vector<NodePtr> { art, onStep, tinted, picture })
            root->addChild(node);
    }

    QImage draw() const
    {
        const RasterPtr out = Raster::create(446, 699, Transparency::Opaque);
        out->draw(*root, QTransform::fromTranslate(-45, 5) * QTransform::fromScale(0.8, 0.8), Smoothing::On);
        return out->image();
    }
    void prepare() const
    {
        Renderer::prepare(*root, QTransform::fromTranslate(-45, 5) * QTransform::fromScale(0.8, 0.8),
            Smoothing::On, {}, PaintTarget::Picture);
    }
    // A change after the preparation: a block drawn on the picture, the art moved off its place.
    void change() const
    {
        raster->fill(QRect(140, 60, 50, 50), 0xFFFFD000);
        art->setX(2.6);
    }
};

// What the walk has made off the UI thread stands in for what the render would make, pixel for pixel,
// whether the tree changed meanwhile or not, and a render taken again copies the same.
TEST(RendererPrepare, APreparedRenderIsTheRenderMadeAfresh)
{
    for (const bool changed : { false, true }) {
        SCOPED_TRACE(changed ? "changed after the preparation" : "as prepared");
        Scene afresh;
        Scene prepared;
        prepared.prepare();
        if (changed) {
            afresh.change();
            prepared.change();
        }
        const QImage expected = afresh.draw();
        EXPECT_EQ(prepared.draw(), expected);
        EXPECT_EQ(prepared.draw(), expected);
    }
}

} // namespace
} // namespace ink
