#include "display/SvgArt.h"

#include "display/Renderer.h"

#include <QPainter>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace ink {
namespace {

// A white disc filling its 100 x 100 square, on a transparent ground.
QString discFile()
{
    static QTemporaryFile file;
    if (file.fileName().isEmpty() && file.open()) {
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
            <circle cx="50" cy="50" r="50" fill="#FFFFFF"/></svg>)");
        file.close();
    }
    return file.fileName();
}

struct Placement {
    const char* name;
    QTransform toDevice; // maps the disc's centre (10, 10) to the middle of a 64 x 64 image
};

void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

QTransform centred(double scale, double degrees)
{
    return QTransform::fromTranslate(32, 32).rotate(degrees).scale(scale, scale).translate(-10, -10);
}

class SvgArtTint : public ::testing::TestWithParam<Placement> { };

// However it is placed (copied from its device cache, turned, larger than the largest cached image),
// a tinted drawing shows the tint where the drawing is, and nothing where it is not.
TEST_P(SvgArtTint, ShowsTheTintWhereverItIsPlaced)
{
    SvgArt disc(discFile(), QSizeF(20, 20));
    ASSERT_TRUE(disc.isValid());
    disc.setTint(0xFF9700);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(GetParam().toDevice);
        disc.paintContent(painter);
    }
    EXPECT_EQ(image.pixel(32, 32), 0xFFFF9700u);
    const QPointF outside = GetParam().toDevice.map(QPointF(0.5, 0.5));
    const QPoint corner(int(outside.x()), int(outside.y()));
    if (image.valid(corner)) {
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SvgArtTint,
    ::testing::Values(Placement { "Upright", centred(2, 0) }, Placement { "QuarterTurn", centred(2, 90) },
        Placement { "Turned", centred(2, 30) }, Placement { "BeyondTheCacheLimit", centred(250, 0) },
        Placement { "TurnedBeyondTheCacheLimit", centred(250, 30) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgArt, UntintedKeepsItsColoursAndATintCanChange)
{
    SvgArt disc(discFile(), QSizeF(20, 20));
    EXPECT_FALSE(disc.isTinted());
    const auto centre = [&disc] {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        disc.paintContent(painter);
        painter.end();
        return image.pixel(10, 10);
    };
    EXPECT_EQ(centre(), 0xFFFFFFFFu);
    disc.setTint(0x123456);
    EXPECT_EQ(centre(), 0xFF123456u);
    disc.setTint(0x00FF00);
    EXPECT_EQ(centre(), 0xFF00FF00u);
    EXPECT_EQ(disc.tint(), 0x00FF00u);
}

// A drawing rasterized while hidden, at the scale of the paint that passed over it, then shown, gives
// the very pixels of one rasterized when it is first shown; a paint at another scale rasterizes afresh.
TEST(SvgArt, PreparedWhileHiddenPaintsAsIfRasterizedWhenShown)
{
    const auto paint = [](const SvgArt& art, const QTransform& toDevice) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Renderer::render(painter, art, toDevice, Smoothing::On);
        painter.end();
        return image;
    };
    for (const double scale : { 1.5, 2.0 }) {
        const auto hidden = std::make_shared<SvgArt>(discFile(), QSizeF(20, 20));
        hidden->setPreparedWhileHidden(true);
        hidden->setVisible(false);
        EXPECT_EQ(qAlpha(paint(*hidden, centred(2, 0)).pixel(32, 32)), 0) << "nothing shows while hidden";
        hidden->setVisible(true);
        const SvgArt shown(discFile(), QSizeF(20, 20));
        const QImage expected = paint(shown, centred(scale, 0));
        EXPECT_EQ(qAlpha(expected.pixel(32, 32)), 255);
        EXPECT_EQ(paint(*hidden, centred(scale, 0)), expected) << scale;
    }
}

// With ArtInput::Drawing a press on the drawing names it; off the disc, or with ArtInput::Parent, it
// names the parent.
TEST(SvgArt, TakesThePressItselfOnlyWhereItsDrawingIs)
{
    for (const ArtInput input : { ArtInput::Parent, ArtInput::Drawing }) {
        auto parent = make<Node>();
        auto disc = make<SvgArt>(discFile(), QSizeF(20, 20), input);
        parent->addChild(disc);
        const NodePtr expected = input == ArtInput::Drawing ? NodePtr(disc) : parent;
        EXPECT_EQ(parent->hitTest(QPointF(10, 10)), expected);
        EXPECT_EQ(parent->hitTest(QPointF(0.5, 0.5)), input == ArtInput::Drawing ? nullptr : parent);
    }
}

} // namespace
} // namespace ink
