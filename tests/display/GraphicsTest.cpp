/*
 * Checks what a Graphics layer draws, measures and hits, often by painting it in two ways and
 * comparing. show() goes through Renderer and the layer's cache, while renderAll() runs paintAll()
 * and serves as the reference. Tables of cases pair a drawing script with expected pixels, bounds
 * or hits, and seeded random drawing compares both paths over hundreds of frames. Later tests give
 * the same pieces to a layer that draws from a PieceSource and to one that holds them itself, and
 * compare the two after rewinds and clears. The last tests cover mark tests, whose place is
 * prepared before the layer is drawn on and shown.
 */
#include "display/Graphics.h"

#include "display/PieceSource.h"
#include "display/Renderer.h"
#include "support/PixelDifference.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace ink;

namespace {

using Script = std::function<void(Graphics&)>;

QImage paper(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(Qt::white);
    return image;
}

// The on-screen path: the renderer, which goes through the layer's cache.
void show(QImage& target, const Graphics& layer, const QTransform& toTarget = {})
{
    // The painter ends when the function returns, so the caller can read the image or open another
    // painter on it straight away.
    QPainter painter(&target);
    Renderer::render(painter, layer, toTarget);
}

// The reference path: every command rendered afresh.
void renderAll(QImage& target, const Graphics& layer, const QTransform& toTarget = {})
{
    QPainter painter(&target);
    painter.setWorldTransform(toTarget);
    layer.paintAll(painter);
}

bool isInk(QRgb pixel)
{
    // Half of the grey range is the limit, so an antialiased edge pixel counts as ink when black
    // covers clearly more than half of it.
    return qGray(pixel) < 128;
}

// The last line returns to the start, so a line style draws all four sides; a fill alone would
// close without it.
void square(Graphics& g, double left, double top, double size)
{
    g.moveTo(left, top);
    g.lineTo(left + size, top);
    g.lineTo(left + size, top + size);
    g.lineTo(left, top + size);
    g.lineTo(left, top);
}

struct Probe {
    QPoint pixel;
    bool ink;
};

struct DrawingCase {
    const char* name;
    Script draw;
    std::vector<Probe> probes;
};

TEST(GraphicsTest, DrawingFollowsTheLayerRules)
{
    // Probes name pixels, whose centres lie half a unit further right and down than the
    // coordinates given. White fills tell an outline from its inside: both would be ink if the
    // fill were black.
    const DrawingCase cases[] = {
        { "a line style applies to everything drawn after it",
            [](Graphics& g) {
                g.lineStyle(4, 0x000000);
                g.moveTo(5, 10);
                g.lineTo(35, 10);
                g.beginFill(0xFFFFFF);
                square(g, 10, 20, 10);
                g.endFill();
            },
            { { { 20, 10 }, true }, { { 10, 25 }, true }, { { 15, 25 }, false } } },
        { "clear resets the line style to none",
            [](Graphics& g) {
                g.lineStyle(4, 0x000000);
                g.clear();
                g.moveTo(5, 10);
                g.lineTo(35, 10);
            },
            { { { 20, 10 }, false } } },
        { "a line style inside a fill changes the outline from there on",
            [](Graphics& g) {
                g.lineStyle(4, 0x000000);
                g.beginFill(0xFFFFFF);
                g.moveTo(10, 10);
                g.lineTo(30, 10);
                // The top side stays black because it was drawn before the change. The right side
                // at x = 30 is drawn in white, so its probe finds no ink.
                g.lineStyle(4, 0xFFFFFF);
                g.lineTo(30, 30);
                g.endFill();
            },
            { { { 20, 10 }, true }, { { 30, 20 }, false } } },
        { "no line style, no outline",
            [](Graphics& g) {
                g.lineStyle(4, 0x000000);
                g.lineStyleNone();
                g.moveTo(5, 10);
                g.lineTo(35, 10);
                g.beginFill(0xFFFFFF);
                square(g, 10, 20, 10);
                g.endFill();
            },
            { { { 20, 10 }, false }, { { 10, 25 }, false } } },
        { "a fill without a move starts at the pen",
            [](Graphics& g) {
                // The triangle is (10, 10), (30, 10), (30, 30). The probe (25, 14) lies above its
                // diagonal and is filled; (14, 25) lies below it and is not.
                g.moveTo(10, 10);
                g.beginFill(0x000000);
                g.lineTo(30, 10);
                g.lineTo(30, 30);
                g.endFill();
            },
            { { { 25, 14 }, true }, { { 14, 25 }, false } } },
        { "a fill after a clear starts at the origin",
            [](Graphics& g) {
                g.moveTo(10, 30);
                // After the clear the pen is back at (0, 0), so the fill is the triangle (0, 0),
                // (30, 0), (30, 30).
                g.clear();
                g.beginFill(0x000000);
                g.lineTo(30, 0);
                g.lineTo(30, 30);
                g.endFill();
            },
            { { { 25, 10 }, true }, { { 5, 25 }, false } } },
        { "an open fill shows closed",
            [](Graphics& g) {
                // There is no endFill() here on purpose: the last side, from (10, 30) back to (10,
                // 10), has to be supplied when the layer is shown.
                g.beginFill(0x000000);
                g.moveTo(10, 10);
                g.lineTo(30, 10);
                g.lineTo(30, 30);
                g.lineTo(10, 30);
            },
            { { { 20, 20 }, true } } },
        { "contours of one fill combine even-odd",
            [](Graphics& g) {
                g.beginFill(0x000000);
                square(g, 5, 5, 30);
                square(g, 15, 15, 10);
                g.endFill();
            },
            { { { 10, 20 }, true }, { { 20, 20 }, false } } },
        { "a zero-length line shows a round dot",
            [](Graphics& g) {
                // The dot has radius 3. The centre of pixel (17, 20) is about 2.5 away and
                // covered. That of (22, 22) is about 3.5 away and stays clear, though a square cap
                // would cover it.
                g.lineStyle(6, 0x000000);
                g.moveTo(20, 20);
                g.lineTo(20, 20);
            },
            { { { 20, 20 }, true }, { { 17, 20 }, true }, { { 24, 20 }, false }, { { 22, 22 }, false } } },
        // Points at t = 1/4, 1/2 and 3/4 of the quadratic from (0, 30) over (20, -10) to (40, 30); a
        // cubic with the same points, or a straight line, misses them.
        { "curveTo draws a quadratic curve",
            [](Graphics& g) {
                g.lineStyle(2, 0x000000);
                g.moveTo(0, 30);
                g.curveTo(20, -10, 40, 30);
            },
            { { { 10, 15 }, true }, { { 20, 10 }, true }, { { 30, 15 }, true }, { { 20, 30 }, false },
                { { 20, 4 }, false } } },
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each case keeps the line style, pen and open fill of one script out of
        // the next.
        Graphics layer;
        c.draw(layer);
        QImage target = paper({ 40, 40 });
        show(target, layer);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(isInk(target.pixel(probe.pixel)), probe.ink)
                << probe.pixel.x() << "," << probe.pixel.y();
    }
}

struct BoundsCase {
    const char* name;
    Script draw;
    QTransform placement;
    QRectF expected; // in the parent's space
};

TEST(GraphicsTest, BoundsIncludeHalfTheLineWidthThroughTheTransform)
{
    // The script has no moveTo, so the line starts at the origin. Half of width 4 is added on all
    // sides, which gives x from -2 to 12 and y from -2 to 2, hence 14 by 4. Scaled by 2 and moved
    // by 5, the left edge becomes 2 * -2 + 5 = 1 and the width 28.
    const auto line = [](Graphics& g) {
        g.lineStyle(4, 0x000000);
        g.lineTo(10, 0);
    };
    const BoundsCase cases[] = {
        { "a line", line, {}, { -2, -2, 14, 4 } },
        { "a line scaled by 2 at (5, 5)", line, QTransform(2, 0, 0, 2, 5, 5), { 1, 1, 28, 8 } },
        { "a line turned a quarter clockwise", line, QTransform().rotate(90), { -2, -2, 4, 14 } },
        { "a fill with a curve, tight to the curve",
            [](Graphics& g) {
                g.beginFill(0x000000);
                // The control point at y = 20 lies outside the curve. At t = 1/2 the curve is at
                // 0.5 * 20 = 10, its lowest point on screen, so the expected height is 10.
                g.curveTo(10, 20, 20, 0);
                g.endFill();
            },
            {}, { 0, 0, 20, 10 } },
        { "transparent lines count",
            [](Graphics& g) {
                // Half of width 2 reaches one unit past the points: x runs from -7 to 1 and y from
                // -5 to 1, although the line has no opacity.
                g.lineStyle(2, 0x000000, 0);
                g.lineTo(-6, 0);
                g.lineTo(-6, -4);
            },
            {}, { -7, -5, 8, 6 } },
        { "lines without a line style show nothing",
            [](Graphics& g) {
                g.moveTo(3, 3);
                g.lineTo(10, 10);
            },
            {}, {} },
        { "a clear removes everything",
            [](Graphics& g) {
                g.lineStyle(4, 0x000000);
                g.lineTo(10, 10);
                g.clear();
            },
            {}, {} },
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node parent;
        auto layer = make<Graphics>();
        parent.addChild(layer);
        // The placement is taken apart into position, one scale and a rotation, because the layer
        // is placed through those setters. That is exact just for even scaling without shear or
        // mirroring, so new cases must keep to such transforms.
        layer->setPosition(c.placement.dx(), c.placement.dy());
        layer->setScale(std::hypot(c.placement.m11(), c.placement.m12()));
        layer->setRotation(std::atan2(c.placement.m12(), c.placement.m11()) * 180 / M_PI);
        c.draw(*layer);
        const QRectF bounds = layer->bounds(&parent);
        // The null check comes apart from the numbers because an empty drawing has to give a null
        // rectangle, not merely a very small one that the tolerances would accept.
        EXPECT_EQ(bounds.isNull(), c.expected.isNull());
        EXPECT_NEAR(bounds.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(bounds.y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(bounds.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(bounds.height(), c.expected.height(), 1e-9);
    }
}

struct HitCase {
    const char* name;
    Script draw;
    QPointF point;
    bool hit;
};

TEST(GraphicsTest, HitsFollowTheShape)
{
    // Returns a script for the given opacity, so that the same square can be hit both opaque and
    // fully transparent.
    const auto fill = [](double alpha) {
        return [alpha](Graphics& g) {
            g.beginFill(0x000000, alpha);
            square(g, 0, 0, 10);
            g.endFill();
        };
    };
    // The inner square, from 10 to 20, lies inside the outer one, so even-odd counting makes it a
    // hole: (15, 15) misses and (5, 15) hits.
    const auto ring = [](Graphics& g) {
        g.beginFill(0x000000);
        square(g, 0, 0, 30);
        square(g, 10, 10, 10);
        g.endFill();
    };
    // With width 4 the line reaches 2 units from its axis. At the ends the caps are round: (-1.4,
    // -1.4) is 1.98 from the end and hits, while (21.5, 1.5) is 2.12 from the other end and
    // misses.
    const auto stroke = [](double alpha) {
        return [alpha](Graphics& g) {
            g.lineStyle(4, 0x000000, alpha);
            g.lineTo(20, 0);
        };
    };
    // The top of the curve is at (20, 10), and half the width adds 1, so y = 10.8 hits. The point
    // at y = 14 lies inside the arch but off the line, so it tells a stroke from a filled shape.
    const auto curve = [](Graphics& g) {
        g.lineStyle(2, 0x000000);
        g.moveTo(0, 30);
        g.curveTo(20, -10, 40, 30);
    };
    const auto bare = [](Graphics& g) {
        g.moveTo(0, 0);
        g.lineTo(20, 0);
    };
    const HitCase cases[] = {
        { "inside a fill", fill(1), { 5, 5 }, true },
        { "inside a transparent fill", fill(0), { 5, 5 }, true },
        { "outside a fill", fill(1), { 11, 5 }, false },
        { "in a fill's even-odd hole", ring, { 15, 15 }, false },
        { "in a fill's ring", ring, { 5, 15 }, true },
        { "just inside half the line width", stroke(1), { 10, 1.9 }, true },
        { "just outside half the line width", stroke(1), { 10, 2.1 }, false },
        { "on the round cap", stroke(1), { -1.4, -1.4 }, true },
        { "beyond the round cap's corner", stroke(1), { 21.5, 1.5 }, false },
        { "on a transparent line", stroke(0), { 10, 1 }, true },
        { "on the middle of a curve", curve, { 20, 10.8 }, true },
        { "under a curve's control point", curve, { 20, 14 }, false },
        { "on a line drawn without a line style", bare, { 10, 0 }, false },
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics layer;
        c.draw(layer);
        EXPECT_EQ(layer.hitsContent(c.point), c.hit);
    }
}

TEST(GraphicsTest, AHitOnTheShapeIsAHitOnItsParent)
{
    auto parent = make<Node>();
    auto layer = make<Graphics>();
    parent->addChild(layer);
    layer->setPosition(100, 100);
    layer->lineStyle(4, 0x000000);
    layer->lineTo(20, 0);

    // In the layer's own space the two points are (10, 1) and (10, 5), against a line that reaches
    // 2 units from its axis. The result is the parent, not the layer that was touched.
    EXPECT_EQ(parent->hitTest({ 110, 101 }), parent);
    EXPECT_EQ(parent->hitTest({ 110, 105 }), nullptr);
}

TEST(GraphicsTest, InvertShowsTheInverseOfWhatIsBeneath)
{
    // The image holds no transparency, so its pixels can be compared exactly with qRgb(), which
    // sets full opacity.
    QImage target = paper({ 40, 40 }, QImage::Format_RGB32);
    // The temporary painter is gone at the end of this statement, which leaves the image free for
    // the painter that show() opens.
    QPainter(&target).fillRect(20, 0, 20, 40, Qt::black);
    Graphics layer;
    layer.setBlendMode(BlendMode::Invert);
    layer.beginFill(0xFF0000); // the colour plays no part
    layer.moveTo(0, 10);
    layer.lineTo(40, 10);
    layer.lineTo(40, 20);
    layer.lineTo(0, 20);
    layer.endFill();
    layer.lineStyle(2, 0x000000, 0); // an invisible step of a dashed outline
    layer.moveTo(0, 30);
    layer.lineTo(40, 30);

    show(target, layer);

    // The band from y = 10 to 20 swaps the two halves, the rows above it stay as they were, and
    // the transparent line at y = 30 changes nothing.
    EXPECT_EQ(target.pixel(10, 15), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(30, 15), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(30, 5), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(10, 30), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(30, 30), qRgb(0, 0, 0));
}

// Overlapping pieces of an invert layer, closed ones and the last one, which may still grow,
// invert the pixels they share once, whichever path draws them.
TEST(GraphicsTest, InvertInvertsEachCoveredPixelOnce)
{
    Graphics layer;
    layer.setBlendMode(BlendMode::Invert);
    // On white paper one inversion gives black and a second gives white again. A pixel shared by
    // two pieces that comes out white has therefore been inverted twice. The squares overlap from
    // 15 to 25, and the line covers y from 18 to 22.
    layer.beginFill(0x000000);
    square(layer, 5, 5, 20);
    layer.endFill();
    layer.beginFill(0x000000);
    square(layer, 15, 15, 20);
    layer.endFill();
    layer.lineStyle(4, 0x000000);
    layer.moveTo(0, 20);
    layer.lineTo(40, 20);
    const std::pair<const char*, std::function<void(QImage&)>> paths[] = {
        { "through the cache", [&](QImage& t) { show(t, layer); } },
        { "all commands", [&](QImage& t) { renderAll(t, layer); } },
    };
    const Probe probes[] = {
        { { 10, 10 }, true }, // the first square
        { { 20, 24 }, true }, // both squares
        { { 20, 20 }, true }, // both squares and the line
        { { 30, 20 }, true }, // the second square and the line
        { { 2, 20 }, true }, // the line
        { { 30, 10 }, false },
        { { 10, 30 }, false },
    };
    for (const auto& [name, paint] : paths) {
        SCOPED_TRACE(name);
        QImage target = paper({ 40, 40 });
        paint(target);
        for (const Probe& probe : probes)
            EXPECT_EQ(isInk(target.pixel(probe.pixel)), probe.ink)
                << probe.pixel.x() << "," << probe.pixel.y();
    }
}

// Committing a layer draws it at scale 2: a 3-unit line becomes 6 pixels wide, whichever path
// draws it.
TEST(GraphicsTest, LineWidthScalesWithTheTransform)
{
    Graphics layer;
    layer.lineStyle(3, 0x000000);
    layer.moveTo(5, 10);
    layer.lineTo(35, 10);
    const std::pair<const char*, std::function<void(QImage&)>> paths[] = {
        { "all commands", [&](QImage& t) { renderAll(t, layer, QTransform::fromScale(2, 2)); } },
        { "through the cache", [&](QImage& t) { show(t, layer, QTransform::fromScale(2, 2)); } },
    };
    for (const auto& [name, paint] : paths) {
        SCOPED_TRACE(name);
        QImage raster = paper({ 80, 40 }, QImage::Format_RGB32);
        paint(raster);
        int inked = 0;
        // Column 40 crosses the middle of the scaled line. Its axis lies at y = 20 with 3 pixels
        // on either side, so rows 17 to 22 are inked and the two probes below are the outermost of
        // them.
        for (int y = 0; y < raster.height(); ++y)
            inked += isInk(raster.pixel(40, y)) ? 1 : 0;
        EXPECT_EQ(inked, 6);
        EXPECT_TRUE(isInk(raster.pixel(40, 17)));
        EXPECT_TRUE(isInk(raster.pixel(40, 22)));
    }
}

TEST(GraphicsTest, CountsCommandsUntilClearAndResets)
{
    Graphics layer;
    layer.lineStyle(2, 0x000000);
    layer.moveTo(0, 0);
    layer.lineTo(std::nan(""), 3); // ignored: it would poison the geometry
    layer.curveTo(1, 1, 2, 0);
    // The line style, the move and the curve count; the line with the NaN coordinate does not.
    EXPECT_EQ(layer.commandCount(), 3u);
    EXPECT_FALSE(layer.contentBounds().isNull());

    layer.clear();
    EXPECT_EQ(layer.commandCount(), 0u);

    // The blend mode is changed and a fill left open first, so that reset() has more to put back
    // than a list of commands.
    layer.setBlendMode(BlendMode::Invert);
    layer.beginFill(0x000000);
    layer.reset();
    EXPECT_EQ(layer.commandCount(), 0u);
    EXPECT_EQ(layer.blendMode(), BlendMode::Normal);
    EXPECT_TRUE(layer.contentBounds().isNull());
}

// One drawing command with its numbers, kept so that a drawing can be replayed after a clear.
struct Command {
    enum class Kind { LineStyle, LineStyleNone, MoveTo, LineTo, CurveTo, BeginFill, EndFill };

    Kind kind;
    // What the slots hold depends on the kind: the width for a line style, x and y for a move or a
    // line, the control point and then the anchor for a curve. Slots that are not given stay zero.
    std::array<double, 4> numbers {};
    std::uint32_t colour = 0;
    double alpha = 1;

    // Performs the command on the layer at its current pen, style and fill, so a list gives the
    // same drawing just when it is applied in order from a cleared layer.
    void apply(Graphics& g) const
    {
        const auto [a, b, c, d] = numbers;
        switch (kind) {
        case Kind::LineStyle:
            return g.lineStyle(a, colour, alpha);
        case Kind::LineStyleNone:
            return g.lineStyleNone();
        case Kind::MoveTo:
            return g.moveTo(a, b);
        case Kind::LineTo:
            return g.lineTo(a, b);
        case Kind::CurveTo:
            return g.curveTo(a, b, c, d);
        case Kind::BeginFill:
            return g.beginFill(colour, alpha);
        case Kind::EndFill:
            return g.endFill();
        }
    }
};

// Draws like a hand does: every point lies a short step from the previous one, so the layer
// creeps over the target (and past its edges) and the cache has to grow and clip.
class RandomDrawing {
public:
    // A fixed seed repeats the same sequence, so a failing frame comes up again when the test is
    // rerun. An extra draw anywhere shifts all that follows it.
    explicit RandomDrawing(unsigned seed)
        : m_random(seed)
    {
    }

    // Gives a number from 0 to n - 1. The argument must not be 0, as the remainder would divide by
    // zero; callers add 1 or check for an empty list first.
    unsigned next(unsigned n) { return m_random() % n; }

    Command command()
    {
        using Kind = Command::Kind;
        std::uniform_real_distribution<double> width(0, 8);
        std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
        // Full opacity is listed twice, so half of the styles are opaque, a quarter half
        // transparent and a quarter invisible.
        const double alphas[] = { 1, 1, 0.5, 0 };
        const auto alpha = [&] { return alphas[next(4)]; };
        // The number of case labels sets the odds: of 16 outcomes, six are lines, three curves,
        // two moves and two ends of a fill, with one each for a fill, a line style and no line
        // style.
        switch (next(16)) {
        case 0:
            // Braces evaluate their items from left to right, so the width, the colour and the
            // opacity take their random numbers in a fixed order.
            return { Kind::LineStyle, { width(m_random) }, colour(m_random), alpha() };
        case 1:
            return { Kind::LineStyleNone };
        case 2:
        case 3: {
            // The point is kept in a variable because step() moves the hand; calling it once for x
            // and again for y would mix two positions.
            const QPointF p = step();
            return { Kind::MoveTo, { p.x(), p.y() } };
        }
        case 4:
            return { Kind::BeginFill, {}, colour(m_random), alpha() };
        case 5:
        case 6:
            return { Kind::EndFill };
        case 7:
        case 8:
        case 9: {
            // The anchor is drawn second and starts from the control point, so the hand rests at
            // the end of the curve when the next command comes.
            const QPointF control = step(), anchor = step();
            return { Kind::CurveTo, { control.x(), control.y(), anchor.x(), anchor.y() } };
        }
        default: {
            const QPointF p = step();
            return { Kind::LineTo, { p.x(), p.y() } };
        }
        }
    }

    QTransform transform()
    {
        // The two scale factors are drawn separately, so the transform usually stretches unevenly,
        // and the rotation adds slanted edges to it.
        std::uniform_real_distribution<double> offset(-5, 5), scale(0.5, 2), angle(-30, 30);
        return QTransform()
            .translate(offset(m_random), offset(m_random))
            .rotate(angle(m_random))
            .scale(scale(m_random), scale(m_random));
    }

private:
    QPointF step()
    {
        // The hand moves by at most 24 along either axis. The limits lie 40 units outside the
        // 160-pixel target on both sides, so before any transform the drawing can leave the
        // picture but not wander off for good.
        std::uniform_real_distribution<double> delta(-24, 24);
        m_hand = QPointF(std::clamp(m_hand.x() + delta(m_random), -40.0, 200.0),
            std::clamp(m_hand.y() + delta(m_random), -40.0, 200.0));
        return m_hand;
    }

    std::mt19937 m_random;
    QPointF m_hand { 80, 80 };
};

// A layer with the commands it was given since its last clear, as the caller of a layer that
// rebuilds its drawing every frame keeps them.
struct ReplayedLayer {
    Graphics layer;
    // Must stay in step with the layer. A test that edits this list directly has to call replay()
    // afterwards, or the layer goes on showing the old commands.
    std::vector<Command> drawn;

    void add(const Command& command)
    {
        command.apply(layer);
        drawn.push_back(command);
    }
    // Clears the layer and draws the first `count` commands again.
    void replay(std::size_t count)
    {
        // Shortens the list for good, so the commands after the count are lost. The count must not
        // exceed the present size, as resize() would otherwise append blank commands.
        drawn.resize(count);
        layer.clear();
        for (const Command& command : drawn)
            command.apply(layer);
    }
};

// Gives the first line style or fill from a random command on another colour, so that only a
// style tells the drawing from the one before.
void restyleOne(std::vector<Command>& drawn, RandomDrawing& drawing)
{
    using Kind = Command::Kind;
    // The start may be any position from 0 to the size itself. The added 1 keeps next() from
    // dividing by zero on an empty list, and a start at the very end finds nothing and leaves the
    // drawing as it is.
    const auto styled = std::find_if(drawn.begin() + drawing.next(unsigned(drawn.size()) + 1), drawn.end(),
        [](const Command& c) { return c.kind == Kind::LineStyle || c.kind == Kind::BeginFill; });
    // Flipping the top bit of each channel gives a different colour whatever it was before, while
    // the number and geometry of the commands stay the same.
    if (styled != drawn.end())
        styled->colour ^= 0x808080;
}

// The cached, incremental on-screen path against a full re-render, over random drawing with
// clears, changes of transform and of blend mode in between the frames. Most clears draw the
// same commands again, or the first of them, as a line rebuilt every frame does, so that the
// cache keeps its pixels across them; others change one command or only a colour, anywhere,
// and some clear twice between two frames.
TEST(GraphicsTest, CachedPaintingMatchesAFullRender)
{
    RandomDrawing drawing(20240611);
    ReplayedLayer replayed;
    // Refers to the layer inside the pair, so the blend mode set through it also holds for the
    // commands that are replayed later.
    Graphics& layer = replayed.layer;
    QTransform toTarget;
    for (int frame = 0; frame < 800; ++frame) {
        // Taken before the changes, since replaying shortens the list.
        const std::size_t count = replayed.drawn.size();
        // Numbers from 15 to 39 have no case, so in 25 frames of 40 the layer merely grows. That
        // gives the cache runs of plain additions between the clears and changes.
        switch (drawing.next(40)) {
        case 0:
            replayed.replay(0);
            break;
        case 1:
            toTarget = drawing.transform();
            break;
        case 2:
            layer.setBlendMode(
                layer.blendMode() == BlendMode::Normal ? BlendMode::Invert : BlendMode::Normal);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            replayed.replay(count);
            break;
        case 9:
        case 10:
            replayed.replay(drawing.next(unsigned(count) + 1));
            break;
        case 11:
            // The check keeps next() from being asked for a number below 0 when nothing has been
            // drawn since the last clear.
            if (count > 0)
                replayed.drawn[drawing.next(unsigned(count))] = drawing.command();
            replayed.replay(count);
            break;
        case 12:
            if (count > 0)
                replayed.drawn[drawing.next(unsigned(count))] = drawing.command();
            replayed.replay(count);
            replayed.replay(count);
            break;
        case 13:
        case 14:
            restyleOne(replayed.drawn, drawing);
            replayed.replay(count);
            break;
        }
        // Adds up to seven commands, and sometimes none, so some frames show an unchanged layer
        // and others end in the middle of an open fill.
        for (unsigned n = drawing.next(8); n > 0; --n)
            replayed.add(drawing.command());

        // Both pictures start from blank paper in each frame, so anything carried over from
        // earlier frames can come just from the layer itself.
        QImage cached = paper({ 160, 160 });
        show(cached, layer, toTarget);
        QImage full = paper({ 160, 160 });
        renderAll(full, layer, toTarget);
        // Semi-transparent pieces stacked in the cache round twice, once there and once onto the
        // target, which shifts a channel by a few levels.
        ASSERT_LE(pixelDifference(cached, full).largest, 4) << "frame " << frame;
    }
}

// A long drawing is hit where one of its pieces is, and only there, also after the last pieces are
// taken back: small triangles in a row, a long line over all of them, and points around each.
TEST(GraphicsTest, ALongDrawingIsHitWhereItsPiecesAreAfterARewindToo)
{
    Graphics layer;
    // The triangles are 4 units wide and start 7 units apart, which leaves a gap of 3 between
    // neighbours.
    const auto triangle = [&](int k) {
        const double x = 10 + 7 * k;
        layer.beginFill(0x000000);
        layer.moveTo(x, 10);
        layer.lineTo(x + 4, 10);
        layer.lineTo(x, 14);
        layer.endFill();
    };
    for (int k = 0; k < 200; ++k)
        triangle(k);
    // Taken between two complete triangles, so rewinding to it leaves exactly the first 200
    // pieces.
    const std::optional<Graphics::Checkpoint> half = layer.checkpoint();
    ASSERT_TRUE(half);
    for (int k = 200; k < 400; ++k)
        triangle(k);
    layer.lineStyle(2, 0x000000);
    layer.moveTo(0, 40);
    layer.lineTo(3000, 40);
    layer.moveTo(0, 0); // the line is a closed piece too
    const auto expectTriangles = [&](int drawn) {
        // Steps of 13 sample the row from end to end. After the rewind the samples fall on both
        // sides of triangle 200, so kept and removed pieces are checked in one pass.
        for (int k = 0; k < 400; k += 13) {
            const double x = 10 + 7 * k;
            EXPECT_EQ(layer.hitsContent({ x + 1, 11 }), k < drawn) << k;
            // This point lies in the triangle's bounding box but beyond its slanted side, because
            // 3.5 + 3.5 is more than 4. It fails if boxes alone decide a hit. The next one lies in
            // the gap between two triangles.
            EXPECT_FALSE(layer.hitsContent({ x + 3.5, 13.5 })) << k;
            EXPECT_FALSE(layer.hitsContent({ x + 5.5, 11 })) << k;
        }
    };
    expectTriangles(400);
    EXPECT_TRUE(layer.hitsContent({ 2500, 40.5 }));
    ASSERT_TRUE(layer.rewind(*half));
    expectTriangles(200);
    EXPECT_FALSE(layer.hitsContent({ 2500, 40.5 }));
    // Drawing goes on from the rewound state, and the new piece must be found although pieces that
    // lay further along in the list were taken back.
    triangle(300);
    EXPECT_TRUE(layer.hitsContent({ 10 + 7 * 300 + 1, 11 }));
}

// Triangles in rows, a drawing that can draw any of them again; it counts the pieces it drew.
class TriangleRows : public PieceSource {
public:
    static void triangle(Graphics& layer, std::size_t k)
    {
        // Forty triangles fill a row. Number 85, for example, is in row 2 and column 5, which puts
        // its corner at x = 10 + 35 = 45 and y = 10 + 18 = 28.
        const double x = 10 + 7 * double(k % 40), y = 10 + 9 * double(k / 40);
        layer.beginFill(0x203040);
        layer.moveTo(x, y);
        layer.lineTo(x + 4.3, y + 0.2);
        layer.lineTo(x + 0.4, y + 4.6);
        layer.endFill();
    }

    // Has to draw the pieces exactly as they were drawn the first time. The position of a triangle
    // depends on its number alone, so any range can be asked for, in any order and repeatedly.
    void redraw(Graphics& into, std::size_t first, std::size_t count) const override
    {
        for (std::size_t k = first; k < first + count; ++k)
            triangle(into, k);
        drawn += count;
    }

    // Mutable because redraw() is const. It counts the pieces drawn through the source, not direct
    // calls of triangle().
    mutable std::size_t drawn = 0;
};

// A layer drawing from a source, shown frame after frame, lets go of the pieces it rasterized; in
// every other use it must stay the layer that kept them all: hits, a showing elsewhere, the whole
// drawing, a rewind, drawing of its own, a clear.
TEST(GraphicsTest, ALayerThatLetsGoOfItsSourcesPiecesActsAsOneThatKeptThem)
{
    const auto source = std::make_shared<TriangleRows>();
    Graphics layer;
    // The reference: it receives the same triangles as commands of its own and has no source to
    // ask.
    Graphics kept;
    const QTransform onScreen = QTransform::fromScale(1.5, 1.5);
    std::optional<Graphics::Checkpoint> layerHalf, keptHalf;
    std::size_t next = 0;
    const auto frame = [&](std::size_t pieces) {
        // The start and the number of pieces use the numbering of redraw(). The loop below gives
        // the reference the same range, and only then does the count move on.
        layer.drawFrom(source, next, pieces);
        for (std::size_t k = next; k < next + pieces; ++k)
            TriangleRows::triangle(kept, k);
        next += pieces;
        QImage screen = paper({ 450, 200 });
        layer.takeContentChange();
        show(screen, layer, onScreen);
    };
    const auto expectSame = [&](const char* when) {
        // The grid is finer than a triangle of about 4 units, so inside, slanted sides and gaps
        // are all sampled. It spans the 40 columns and the first five rows.
        for (double y = 9; y < 50; y += 0.7) {
            for (double x = 9; x < 290; x += 1.3)
                ASSERT_EQ(layer.hitsContent({ x, y }), kept.hitsContent({ x, y }))
                    << when << " at " << x << ", " << y;
        }
        // The layer is shown at a scale it has not been kept at before it returns to its usual
        // one. The pictures must be equal without any tolerance, unlike those of the random
        // drawing.
        for (const QTransform& at : { QTransform::fromScale(2, 2), onScreen }) {
            QImage shown = paper({ 600, 200 }), reference = paper({ 600, 200 });
            show(shown, layer, at);
            show(reference, kept, at);
            ASSERT_EQ(shown, reference) << when;
        }
        QImage whole = paper({ 300, 100 }), reference = paper({ 300, 100 });
        renderAll(whole, layer);
        renderAll(reference, kept);
        ASSERT_EQ(whole, reference) << when;
    };

    for (int f = 0; f < 60; ++f) {
        frame(3);
        // By the end of frame 30 there have been 31 frames of 3 pieces, so both checkpoints stand
        // at 93 pieces.
        if (f == 30) {
            layerHalf = layer.checkpoint();
            keptHalf = kept.checkpoint();
        }
    }
    // The source has drawn 180 pieces, once each, which is also the count given to the layer. Any
    // redrawing during the frames would make its number larger. This must be checked before the
    // first hit test, which may ask for pieces again.
    EXPECT_EQ(source->drawn, next) << "showing the layer needs no piece again";
    EXPECT_TRUE(layer.hitsContent({ 11, 11 }));
    EXPECT_GT(source->drawn, next) << "an early piece was let go and is drawn again to be hit";
    expectSame("shown");

    ASSERT_TRUE(layerHalf && keptHalf);
    ASSERT_TRUE(layer.rewind(*layerHalf));
    ASSERT_TRUE(kept.rewind(*keptHalf));
    // The numbering returns to the checkpoint, so the next frames go on with piece 93 in both
    // layers.
    next = 93;
    expectSame("rewound");

    for (int f = 0; f < 30; ++f)
        frame(2);
    // Drawn straight into the layer, this piece splits the run from the source: 93 to 152 come
    // before it and 153 to 212 after it. It lies at y = 73, below the grid of hit points, so the
    // pictures are what check it.
    TriangleRows::triangle(layer, 300);
    TriangleRows::triangle(kept, 300);
    for (int f = 0; f < 30; ++f)
        frame(2);
    expectSame("with a piece of its own");

    layer.clear();
    kept.clear();
    // The source is used again from its first piece, so anything the layer still held from before
    // the clear would show up as a difference.
    next = 0;
    for (int f = 0; f < 40; ++f)
        frame(3);
    expectSame("cleared and drawn again");
}

} // namespace

namespace {

// Compares whole 32-bit pixels with 0, so the picture must have such a format and have been filled
// with 0 before the drawing.
bool marksAnyPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return pixel != 0; }))
            return true;
    }
    return false;
}

// The layer drawn alone into a transparent picture, as a mark test draws it.
QImage scratchOf(const Graphics& layer, QSize size)
{
    QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    QPainter painter(&scratch);
    Renderer::render(painter, layer, QTransform());
    return scratch;
}

void blackSquare(Graphics& g, double left, double top, double size)
{
    g.beginFill(0x000000);
    square(g, left, top, size);
    g.endFill();
}

// The first script runs before the layer is shown and the second after it, which allows a change
// that no showing has followed up before the question is asked.
struct MarkCase {
    const char* name;
    Script beforeShowing;
    Script afterShowing;
    bool known;
};

} // namespace

// Known means that drawing there leaves a pixel; not known leaves the answer to the drawing. The
// layer is shown on a screen between the scripts, which keeps its places up.
TEST(GraphicsTest, AMarkTestPlaceKnowsOfAMarkOnlyWhereDrawingThereLeavesOne)
{
    const QSize device(60, 60);
    const Script none = [](Graphics&) {};
    // The clip covers 10 to 50 both ways. The square across its edge ends at 10.5, so just half a
    // unit of it lies inside, and the answer is left open. The replaced clip covers 40 to 50 and
    // leaves out the square at 20 to 30.
    const std::vector<MarkCase> cases = {
        { "a square inside the clip", [](Graphics& g) { blackSquare(g, 20, 20, 10); }, none, true },
        { "a square outside the clip", [](Graphics& g) { blackSquare(g, 1, 1, 6); }, none, false },
        { "a square across the clip's edge", [](Graphics& g) { blackSquare(g, 5, 5, 5.5); }, none, false },
        { "a fill of no opacity",
            [](Graphics& g) {
                g.beginFill(0x000000, 0);
                square(g, 20, 20, 10);
                g.endFill();
            },
            none, false },
        { "nothing drawn", none, none, false },
        { "a square, then a clear", [](Graphics& g) { blackSquare(g, 20, 20, 10); },
            [](Graphics& g) { g.clear(); }, false },
        { "a square on an inverting layer",
            [](Graphics& g) {
                g.setBlendMode(BlendMode::Invert);
                blackSquare(g, 20, 20, 10);
            },
            none, false },
        { "a square on a half transparent layer", [](Graphics& g) { blackSquare(g, 20, 20, 10); },
            [](Graphics& g) { g.setAlpha(0.5); }, false },
        { "a square on a hidden layer", [](Graphics& g) { blackSquare(g, 20, 20, 10); },
            [](Graphics& g) { g.setVisible(false); }, false },
        { "a square, then another clip", [](Graphics& g) { blackSquare(g, 20, 20, 10); },
            [](Graphics& g) {
                QPainterPath clip;
                clip.addRect(40, 40, 10, 10);
                g.setClipPath(clip);
            },
            false },
    };
    for (const MarkCase& c : cases) {
        Graphics layer;
        QPainterPath clip;
        clip.addRect(10, 10, 40, 40);
        layer.setClipPath(clip);
        // The place is asked for before the drawing starts, with the same transform and size that
        // knownToMark() is given later.
        layer.prepareMarkTestFor(QTransform(), device);
        c.beforeShowing(layer);
        QImage screen = paper({ 90, 90 });
        // The screen has another scale and size than the prepared place, so the answer cannot
        // simply come from the picture on the screen.
        show(screen, layer, QTransform::fromScale(1.5, 1.5));
        c.afterShowing(layer);
        EXPECT_EQ(layer.knownToMark(QTransform(), device), c.known) << c.name;
        // A positive answer is checked against a real drawing. A negative one makes no promise, so
        // there is nothing to compare it with.
        if (c.known) {
            EXPECT_TRUE(marksAnyPixel(scratchOf(layer, device))) << c.name;
        }
    }
}

// Once it shows a mark, the place is left behind while the layer grows; drawing the layer there
// catches up.
TEST(GraphicsTest, AMarkTestPlaceLeftBehindStillDrawsTheWholeLayer)
{
    const QSize device(60, 60);
    Graphics layer;
    layer.prepareMarkTestFor(QTransform(), device);
    QImage screen = paper({ 90, 90 });
    for (int k = 0; k < 6; ++k) {
        // The sides of 5.5 units end in the middle of a pixel, so the comparison below also covers
        // partly transparent edges. The last square ends at (49.5, 46.5), still within the
        // 60-pixel place.
        blackSquare(layer, 4 + 8 * k, 6 + 7 * k, 5.5);
        show(screen, layer, QTransform::fromScale(1.5, 1.5));
    }
    // Makes sure that the place does show a mark, the condition under which it is left behind;
    // without it the comparison would prove little.
    ASSERT_TRUE(layer.knownToMark(QTransform(), device));
    QImage full(device, QImage::Format_ARGB32_Premultiplied);
    full.fill(0);
    renderAll(full, layer);
    // No difference at all is allowed: a missing later square or an edge drawn twice would show.
    EXPECT_EQ(pixelDifference(scratchOf(layer, device), full).largest, 0);
}
