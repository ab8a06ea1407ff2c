/*
 * Checks that a kept image, repainted only inside the region a RepaintTracker reports, stays pixel
 * for pixel equal to a paint of the whole tree. Both tests first call collect, so that the tracker
 * knows the tree as the kept image shows it, then loop: change the tree, collect the region, paint
 * it over the kept image and compare with paintedAfresh. The kept image is carried from frame to
 * frame, so a pixel missed once stays wrong until something repaints it. The first test drives a
 * random Scene through broad changes, the second changes pixels of one opaque picture and also
 * asks coverOf whether painting may start at that picture.
 */
#include "display/RepaintTracker.h"

#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Renderer.h"
#include "display/SvgArt.h"
#include "display/TextLine.h"

#include <QPainter>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace ink;

namespace {

// The window's kinds of transform: a fractional scale and an offset, and the same turned by a
// quarter, as the wide panel shows in focus.
const QTransform upright(0.75, 0, 0, 0.75, 3.5, 2);
// Maps (x, y) to (160.5 - 0.75y, 0.75x + 2): (0, 0) lands at (160.5, 2) and (0, 200) at (10.5, 2),
// so the offset keeps the turned scene within the target. Its m11 is 0, which the failure messages
// use to tell it from upright.
const QTransform turned(0, 0.75, -0.75, 0, 160.5, 2);
const QRect target(0, 0, 200, 160);

// How many pixels differ, and within which rectangle.
QString difference(const QImage& a, const QImage& b)
{
    int count = 0;
    // Starts null, and uniting a null rectangle with another gives the other, so the first
    // differing pixel sets the bounds without drawing in (0, 0).
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
    return QStringLiteral("%1 px in %2,%3 %4x%5")
        .arg(count)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

// A drawing with curves, a stroke and transparency, which resampling spreads over many pixels.
QString drawingFile()
{
    static QTemporaryFile file;
    // The name is empty until the file is first opened, so the drawing is written once and later
    // calls return the same path. Closing keeps the file on disk; the static object removes it
    // when the program ends.
    if (file.fileName().isEmpty() && file.open()) {
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">
            <circle cx="16" cy="15" r="12" fill="#3AAFA9" stroke="#2B2D42" stroke-width="2.5"/>
            <rect x="22" y="4" width="15" height="20" rx="4" fill="#EF6F6C" opacity="0.6"/></svg>)");
        file.close();
    }
    return file.fileName();
}

QImage paintedAfresh(const Node& root, const QTransform& toTarget)
{
    // The format and the white ground must match what repaint() lays down, since the images are
    // compared whole.
    QImage image(target.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Renderer::render(painter, root, toTarget);
    return image;
}

// Paints what the tracker reports as changed over the kept image, as the window does.
QRegion repaint(RepaintTracker& tracker, Node& root, QImage& kept, const QTransform& toTarget)
{
    // Collecting moves the tracker on to the tree as it is now, so the region has to be painted in
    // the same step: a region dropped here would not be reported again, and the kept image would
    // fall behind.
    const QRegion region = tracker.collect(root, toTarget, target);
    QPainter painter(&kept);
    painter.setClipRegion(region);
    // Wipes the old pixels before the tree is painted; otherwise translucent nodes would blend
    // over their own earlier paint, and a node that moved away would leave its trace. The clip
    // holds the fill to the region.
    painter.fillRect(target, Qt::white);
    RepaintTracker::paint(painter, root, toTarget, region);
    return region;
}

// A small scene of every kind of node, changed at random the ways the app changes its tree.
class Scene {
public:
    explicit Scene(unsigned seed)
        : m_random(seed)
    {
        // The groups come first because parent() takes its nodes from the first three entries of
        // m_nodes, and addNode() calls parent().
        for (int k = 0; k < 3; ++k) {
            auto group = make<Node>();
            group->setPosition(number(0, 120), number(0, 100));
            m_root->addChild(group);
            m_nodes.push_back(group);
        }
        // Ten nodes over five kinds make two of each, so the lists of layers, pictures and texts
        // are never empty when some() draws from them.
        for (std::size_t k = 0; k < 10; ++k)
            addNode(k % kinds); // every kind at least once
    }

    Node& root() { return *m_root; }
    void change()
    {
        // One entry is run per call. The node may be a group, which changes all beneath it, or one
        // that is hidden or off the tree, where the change may show nothing.
        const std::function<void()> changes[] = {
            [&] { node().setPosition(number(-20, 200), number(-20, 180)); },
            [&] { node().setScale(number(0.3, 2)); },
            [&] {
                // Quarter turns are listed apart because a free angle would almost never hit one.
                node().setRotation(pick({ 0.0, 90.0, 180.0, 270.0, number(0, 360) }));
            },
            [&] { node().setVisible(!node().isVisible()); },
            [&] {
                node().setAlpha(pick({ 0.0, 0.4, 1.0 }));
            },
            [&] { addNode(index(kinds)); },
            [&] { node().removeFromParent(); },
            [&] {
                Node& n = node();
                // A node taken off the tree stays in m_nodes and has no parent until it is moved
                // back.
                if (n.parent())
                    n.parent()->raiseToTop(&n);
            },
            [&] { move(m_nodes[index(m_nodes.size())], parent()); },
            [&] { append(layer()); },
            [&] { redrawLonger(layer()); },
            [&] { clear(layer()); },
            [&] {
                layer().setBlendMode(pick({ BlendMode::Normal, BlendMode::Invert }));
            },
            [&] { raster().fill(QRect(int(number(0, 40)), int(number(0, 30)), 6, 4), colour()); },
            [&] { raster().setPixel(int(number(0, 40)), int(number(0, 30)), colour()); },
            [&] {
                // The new raster is 10 to 49 wide and 20 high, against 40 by 30 at first, so the
                // picture's bounds change along with its pixels.
                picture().setRaster(Raster::create(int(number(10, 50)), 20, Transparency::Opaque, colour()));
            },
            [&] { text().setColor(QColor::fromRgb(colour())); },
            [&] {
                QPainterPath clip;
                // One time in three the path stays empty, which takes the clip off.
                if (index(3) > 0)
                    clip.addRoundedRect(
                        number(-10, 30), number(-10, 30), number(10, 80), number(10, 60), 4, 4);
                node().setClipPath(clip);
            },
        };
        changes[index(std::size(changes))]();
    }

private:
    double number(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    std::size_t index(std::size_t count)
    {
        // The count must be above 0: for 0 the upper bound would wrap round to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }
    template <typename T> T pick(std::initializer_list<T> values)
    {
        return values.begin()[index(values.size())];
    }
    QRgb colour() { return 0xFF000000 | std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(m_random); }

    Node& node() { return *m_nodes[index(m_nodes.size())]; }
    // The root one time in four, otherwise one of the three groups, which may itself be off the
    // tree at the time.
    Node& parent() { return index(4) == 0 ? *m_root : *m_nodes[index(3)]; }
    template <typename T> T& some(std::vector<std::shared_ptr<T>>& nodes)
    {
        return *nodes[index(nodes.size())];
    }
    Graphics& layer() { return some(m_layers); }
    Picture& picture() { return some(m_pictures); }
    Raster& raster() { return *picture().raster(); }
    TextLine& text() { return some(m_texts); }

    static constexpr std::size_t kinds = 5;
    void addNode(std::size_t kind)
    {
        NodePtr added;
        switch (kind) {
        case 0:
            added = m_layers.emplace_back(make<Graphics>());
            append(*m_layers.back());
            break;
        case 1:
            added = m_pictures.emplace_back(
                make<Picture>(Raster::create(40, 30, Transparency::Opaque, colour()),
                    pick({ Smoothing::Off, Smoothing::On })));
            break;
        case 2:
            added
                = m_texts.emplace_back(make<TextLine>(QStringLiteral("Ink"), 14, TextDirection::LeftToRight));
            break;
        case 3:
            added = make<SvgArt>(drawingFile(), QSizeF(number(20, 60), number(15, 45)));
            break;
        default:
            // Stays without children, since parent() hands out only the root and the first three
            // groups.
            added = make<Node>();
        }
        added->setPosition(number(0, 80), number(0, 60));
        parent().addChild(added);
        m_nodes.push_back(added);
    }

    void move(const NodePtr& node, Node& to)
    {
        // Keeps a group from being put beneath one of its own descendants, which would close a
        // loop in the tree.
        if (!node->contains(&to))
            to.addChildAt(node, int(index(3)));
    }

    // One stroked path, left open, sometimes followed by an open fill: the same seed, the same pieces.
    static void draw(Graphics& layer, unsigned seed)
    {
        // A generator of its own, so that replaying a seed neither depends on m_random nor moves
        // it on.
        std::mt19937 random(seed);
        const auto at = [&] { return std::uniform_real_distribution<double>(0, 60)(random); };
        layer.lineStyle(std::uniform_real_distribution<double>(0.5, 6)(random), random() & 0xFFFFFF,
            random() % 2 ? 1 : 0.5);
        layer.moveTo(at(), at());
        layer.lineTo(at(), at());
        layer.curveTo(at(), at(), at(), at());
        if (random() % 3 == 0) {
            layer.beginFill(random() & 0xFFFFFF, 0.7);
            layer.lineTo(at(), at());
            layer.lineTo(at(), at());
        }
    }

    void append(Graphics& layer)
    {
        const unsigned seed = m_random();
        draw(layer, seed);
        m_drawn[&layer].push_back(seed);
    }

    // The layer cleared and drawn again, as a ribbon rebuilt from its samples: the same pieces, and
    // more after them.
    void redrawLonger(Graphics& layer)
    {
        layer.clear();
        for (unsigned seed : m_drawn[&layer])
            draw(layer, seed);
        // Comes after the loop because it adds a seed to the very list the loop walks.
        append(layer);
    }

    void clear(Graphics& layer)
    {
        layer.clear();
        m_drawn[&layer].clear();
    }

    // Every choice comes from here, so the seed and frame in a failure message are enough to
    // repeat the run, given the same standard library: its distributions may differ from
    // another's.
    std::mt19937 m_random;
    NodePtr m_root = make<Node>();
    // Nodes removed from the tree are kept here, so a later move can bring them back.
    std::vector<NodePtr> m_nodes;
    std::vector<std::shared_ptr<Graphics>> m_layers;
    std::vector<std::shared_ptr<Picture>> m_pictures;
    std::vector<std::shared_ptr<TextLine>> m_texts;
    // Keyed by address, which is sound because m_layers keeps each layer alive as long as the
    // scene.
    std::map<const Graphics*, std::vector<unsigned>> m_drawn; // the seeds drawn since the last clear
};

} // namespace

// Whatever changed, painting the reported region over the previous paint gives exactly the pixels of
// a paint of everything afresh.
TEST(RepaintTracker, RepaintingTheChangedRegionMatchesAFullPaint)
{
    for (const QTransform& toTarget : { upright, turned }) {
        for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
            Scene scene(seed);
            RepaintTracker tracker;
            // The region is not needed, as the next line paints everything; the call gives the
            // tracker its starting state.
            tracker.collect(scene.root(), toTarget, target);
            QImage kept = paintedAfresh(scene.root(), toTarget); // as the window's first paint, of all of it
            for (int frame = 0; frame < 300; ++frame) {
                // Several changes between two collects, so that they can overlap or undo one
                // another within a frame.
                for (int k = 0; k < 3; ++k)
                    scene.change();
                repaint(tracker, scene.root(), kept, toTarget);
                const QImage fresh = paintedAfresh(scene.root(), toTarget);
                ASSERT_TRUE(kept == fresh) << difference(kept, fresh).toStdString() << "seed " << seed
                                           << ", frame " << frame << (toTarget.m11() == 0 ? ", turned" : "");
            }
            // The last frame has been collected and painted, so a second collect must find nothing
            // left to report.
            EXPECT_TRUE(repaint(tracker, scene.root(), kept, toTarget).isEmpty())
                << "a frame that changed nothing";
        }
    }
}

// A change within an opaque picture is repainted from the picture on, without what lies beneath it:
// still exactly the pixels of a full paint, at its edges too, however it is placed, turned, scaled,
// resampled and cut.
TEST(RepaintTracker, AChangeInsideAnOpaquePictureRepaintsFromThePictureOnAsAFullPaint)
{
    // The clip is in the picture's own units, and an empty one means no clip. A radius of 0 gives
    // square corners.
    struct Placement {
        double x, y, scale, rotation;
        Smoothing smoothing;
        QRectF clip;
        double clipRadius;
    };
    // Mostly off whole pixels: under upright the second stands at 30 * 0.75 + 3.5 = 26 across, but
    // 25 * 0.75 + 2 = 20.75 down.
    const Placement placements[] = {
        { 10.3, 20.6, 1.7, 0, Smoothing::On, {}, 0 },
        { 30, 25, 1, 0, Smoothing::Off, {}, 0 },
        { 120.4, 15.2, 2.3, 90, Smoothing::On, QRectF(3.5, 2.25, 30, 20), 0 },
        { 100.5, 140.7, 1.3, 180, Smoothing::Off, QRectF(0, 0, 25.5, 30), 0 },
        { 20.2, 150.9, 0.9, 270, Smoothing::On, {}, 0 },
        { 40.7, 30.1, 1.9, 0, Smoothing::On, QRectF(1.5, 1.5, 37, 27), 3 },
    };
    std::mt19937 random(5);
    const auto number = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (const QTransform& toTarget : { upright, turned }) {
        for (const Placement& placement : placements) {
            auto root = make<Node>();
            root->addChild(make<SvgArt>(drawingFile(), QSizeF(200, 200)));
            auto beneath = make<Graphics>();
            beneath->lineStyle(40, 0x3366CC, 0.8);
            beneath->moveTo(0, 0);
            beneath->lineTo(200, 200);
            root->addChild(beneath);
            // Neighbouring pixels differ at random, so even a slight shift in resampling shows in
            // the comparison.
            QImage noise(40, 30, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(
                        x, y, 0xFF000000 | std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(random));
            auto picture = make<Picture>(Raster::fromImage(noise), placement.smoothing);
            picture->setPosition(placement.x, placement.y);
            picture->setScale(placement.scale);
            picture->setRotation(placement.rotation);
            if (!placement.clip.isEmpty()) {
                QPainterPath clip;
                clip.addRoundedRect(placement.clip, placement.clipRadius, placement.clipRadius);
                picture->setClipPath(clip);
            }
            root->addChild(picture);
            auto above = make<Graphics>();
            above->lineStyle(3, 0xCC3333, 0.5);
            above->moveTo(0, 200);
            above->lineTo(200, 0);
            root->addChild(above);

            RepaintTracker tracker;
            tracker.collect(*root, toTarget, target);
            QImage kept = paintedAfresh(*root, toTarget);
            int covered = 0;
            for (int frame = 0; frame < 80; ++frame) {
                // Every fourth change lies in a corner, where a rounded clip cuts the picture away.
                const QPoint corners[] = { { 2, 2 }, { 35, 2 }, { 2, 26 }, { 35, 26 } };
                // Frames 3, 7, 11 and 15 take corners 0 to 3, and 19 starts over. These frames are
                // odd, so a corner change is a single pixel. The other positions reach at most
                // (35, 25), so a 4 by 3 block ends at (38, 27), inside the 40 by 30 raster.
                const QPoint at = frame % 4 == 3 ? corners[frame / 4 % 4]
                                                 : QPoint(int(number(0, 36)), int(number(0, 26)));
                if (frame % 2)
                    picture->raster()->setPixel(at.x(), at.y(), 0xFF000000 | random());
                else
                    picture->raster()->fill(QRect(at, QSize(4, 3)), 0xFF000000 | random());
                const QRegion region = tracker.collect(*root, toTarget, target);
                QPainter painter(&kept);
                if (RepaintTracker::coverOf(painter, *root, region) == picture.get()) {
                    ++covered;
                    // At half opacity what lies beneath shows through, so the picture may no
                    // longer count as cover. Opacity goes back to 1 before the real paint.
                    painter.setOpacity(0.5);
                    EXPECT_EQ(RepaintTracker::coverOf(painter, *root, region), nullptr)
                        << "painted translucently";
                    painter.setOpacity(1);
                }
                painter.setClipRegion(region);
                painter.fillRect(target, Qt::white);
                RepaintTracker::paint(painter, *root, toTarget, region);
                painter.end();
                const QImage fresh = paintedAfresh(*root, toTarget);
                ASSERT_TRUE(kept == fresh) << difference(kept, fresh).toStdString() << "placement at "
                                           << placement.x << ", frame " << frame;
            }
            // The pixel comparison would pass even if painting never started at the picture, so
            // this makes sure that case was really met. Not every frame can meet it, since some
            // changes lie at the picture's or the clip's edge.
            EXPECT_GT(covered, 2) << "placement at " << placement.x
                                  << (toTarget.m11() == 0 ? ", turned" : "");
        }
    }
}
