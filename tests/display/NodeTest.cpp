/*
 * Builds small trees of named boxes and checks, against numbers worked out by hand, how nodes map
 * points, measure bounds, change parents and answer hit tests. The transform, bounds and tree
 * tests work on bare nodes, while the hit tests hang their tree under a stage and ask it for the
 * node at a stage point. A hit depends on stacking order, node kind, visibility and the two mouse
 * flags, so the parameterized cases keep one tree and one point and let a setup function change
 * the flags. Later tests vary the geometry and the point instead.
 */
#include "display/Node.h"

#include "display/Stage.h"
#include "support/Box.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// The rectangle is the box's own content in local coordinates, so an empty one gives a pure
// grouping node. Kind matters to hit tests: containers and text lines can be targets, pictures and
// shapes pass the hit to their parent.
std::shared_ptr<Box> box(const QString& name, QRectF rect, NodeKind kind = NodeKind::Container)
{
    return std::make_shared<Box>(name, rect, Qt::black, kind);
}

// Mapped coordinates are doubles that went through scaling, rotation and inversion, so a small
// tolerance replaces exact equality.
void expectPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

void expectRect(QRectF actual, QRectF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST(NodeTransform, TranslateScaleAndClockwiseRotation)
{
    auto parent = box("parent", {});
    auto child = box("child", { 0, 0, 10, 20 });
    parent->addChild(child);
    parent->setPosition(100, 50);
    child->setPosition(10, 0);
    child->setScale(2);
    child->setRotation(90); // clockwise with y down: +x goes to +y

    // Scale applies first, then rotation, then position: (1, 0) becomes (2, 0), turns to (0, 2),
    // moves to (10, 2) in the parent and to (110, 52) globally.
    expectPoint(child->localToGlobal({ 1, 0 }), { 110, 52 });
    expectPoint(child->localToGlobal({ 0, 1 }), { 108, 50 });
    expectPoint(child->globalToLocal({ 110, 52 }), { 1, 0 });
    // The 10 by 20 box scales to 20 by 40 and turns to span x -40 to 0 and y 0 to 20; the child's
    // x of 10 shifts that to -30.
    expectRect(child->bounds(parent.get()), { -30, 0, 40, 20 });
    // Width and height are measured along the parent's axes after the turn, so the width comes
    // from the local height: 20 * 2 = 40.
    EXPECT_NEAR(child->width(), 40, 1e-9);
    EXPECT_NEAR(child->height(), 20, 1e-9);
}

TEST(NodeTransform, SettingWidthAndHeightScalesTheNode)
{
    auto node = box("n", { 0, 0, 245, 265 });
    node->setWidth(511.7);
    node->setHeight(553.4);
    EXPECT_NEAR(node->scaleX(), 511.7 / 245, 1e-12);
    EXPECT_NEAR(node->scaleY(), 553.4 / 265, 1e-12);
    EXPECT_NEAR(node->width(), 511.7, 1e-9);
}

TEST(NodeBounds, UnionOfVisibleDescendantsInAnySpace)
{
    auto root = box("root", {});
    auto a = box("a", { 0, 0, 10, 10 });
    auto b = box("b", { 0, 0, 10, 10 });
    auto hidden = box("hidden", { 0, 0, 500, 500 });
    root->addChild(a);
    root->addChild(b);
    root->addChild(hidden);
    b->setPosition(20, 30);
    hidden->setVisible(false);
    a->setScale(0.5);

    // Halved, a covers 5 by 5 at the origin and b reaches (30, 40), which sets the far corner.
    // Counting the hidden box would stretch the union to 500.
    expectRect(root->bounds(root.get()), { 0, 0, 30, 40 });
    expectRect(root->bounds(b.get()), { -20, -30, 30, 40 });
    EXPECT_TRUE(box("empty", {})->bounds(nullptr).isNull());
}

TEST(NodeTree, ReparentingRaisingAndLookup)
{
    auto a = box("a", {});
    auto b = box("b", {});
    auto child = box("child", {});
    auto other = box("other", {});
    a->addChild(child);
    a->addChild(other);
    b->addChild(child); // moves it

    EXPECT_EQ(a->children().size(), 1u);
    EXPECT_EQ(child->parent(), b.get());
    // Adding at an index also takes the child from its present parent b, and puts it before other.
    // Raising it then swaps the two, hence index 1.
    a->addChildAt(child, 0);
    EXPECT_EQ(a->childIndex(child.get()), 0);
    a->raiseToTop(child.get());
    EXPECT_EQ(a->childIndex(child.get()), 1);
    EXPECT_EQ(a->childByName("other"), other);
    EXPECT_TRUE(a->contains(child.get()));
    EXPECT_FALSE(b->contains(child.get()));
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(a->childIndex(child.get()), -1);
}

// The hit rules: innermost node accepting input; shapes and pictures are hit as their parent;
// refusing nodes are passed over; mouseChildren off takes the hit as a whole.
struct HitCase {
    // Serves both as the printed parameter and as the failure message, so a failing case can be
    // told from its neighbours.
    const char* what;
    std::function<void(Node& panel, Node& frame, Node& picture, Node& label)> setup;
    const char* expected; // name of the hit node, "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase;
// without it the parameter would be printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.what;
}

class NodeHit : public ::testing::TestWithParam<HitCase> { };

TEST_P(NodeHit, FindsTheExpectedTarget)
{
    Clock clock;
    auto stage = std::make_shared<Stage>(clock);
    auto panel = box("panel", {}); // a container: only its children show
    auto picture = box("picture", { 0, 0, 100, 100 }, NodeKind::Picture);
    auto frame = box("frame", { 0, 0, 100, 100 });
    auto label = box("label", { 10, 10, 20, 20 }, NodeKind::TextLine);
    stage->addChild(panel);
    panel->addChild(picture);
    panel->addChild(frame);
    panel->addChild(label);
    GetParam().setup(*panel, *frame, *picture, *label);

    // The point lies inside picture, frame and label alike, so stacking order and flags decide the
    // result, not geometry.
    NodePtr hit = stage->hitTest({ 15, 15 });
    EXPECT_EQ(hit ? hit->name() : QString(), QString::fromLatin1(GetParam().expected)) << GetParam().what;
}

// These run under the suite name Cases/NodeHit, which is why plain tests can reuse the name
// NodeHit without sharing its fixture.
INSTANTIATE_TEST_SUITE_P(Cases, NodeHit,
    ::testing::Values(HitCase { "topmost interactive child", [](Node&, Node&, Node&, Node&) {}, "label" },
        HitCase { "hidden child passed over",
            [](Node&, Node&, Node&, Node& label) { label.setVisible(false); }, "frame" },
        HitCase { "transparent frame lets the picture through to the panel",
            [](Node&, Node& frame, Node&, Node& label) {
                label.setVisible(false);
                // With both flags off the frame is skipped entirely and the picture below it is
                // reached, which counts as its parent, the panel.
                frame.setMouseEnabled(false);
                frame.setMouseChildren(false);
            },
            "panel" },
        HitCase { "mouseChildren off takes the hit as a whole",
            [](Node& panel, Node&, Node&, Node&) { panel.setMouseChildren(false); }, "panel" },
        HitCase { "refusing node with refusing children is transparent",
            [](Node& panel, Node&, Node&, Node&) {
                panel.setMouseEnabled(false);
                panel.setMouseChildren(false);
            },
            "" },
        HitCase { "refusing child's content goes to the nearest accepting ancestor",
            [](Node&, Node& frame, Node&, Node& label) {
                label.setVisible(false);
                // Here mouseChildren stays on, so the frame's content still stops the hit and
                // hands it up to the panel. The name matches the transparent case, but the route
                // differs.
                frame.setMouseEnabled(false);
            },
            "panel" },
        HitCase { "hidden parent hides everything",
            [](Node& panel, Node&, Node&, Node&) { panel.setVisible(false); }, "" }));

TEST(NodeHit, RotatedAndScaledNodesHitInTheirOwnSpace)
{
    Clock clock;
    auto stage = std::make_shared<Stage>(clock);
    auto node = box("node", { 0, 0, 10, 40 });
    stage->addChild(node);
    node->setPosition(100, 100);
    node->setRotation(90);
    node->setScale(2);
    // Local (5, 20) lies at (100 - 40, 100 + 10) after the quarter turn and the scale.
    EXPECT_EQ(stage->hitTest({ 60, 110 }), node);
    // The turned box spans x 20 to 100 and y 100 to 120, so this point is just right of it.
    EXPECT_EQ(stage->hitTest({ 110, 110 }), nullptr);
    // Moved after a hit test, it is hit where it is now.
    node->setPosition(200, 100);
    EXPECT_EQ(stage->hitTest({ 60, 110 }), nullptr);
    EXPECT_EQ(stage->hitTest({ 160, 110 }), node);
    node->setRotation(0);
    // Upright again, the box spans x 200 to 220 and y 100 to 180. A stale rotation would end it at
    // y 120 and miss this point.
    EXPECT_EQ(stage->hitTest({ 210, 170 }), node);
}

// Shapes and pictures next to each other pass any hit on them to their parent, whichever of them
// covers the point; an interactive node among them is still found under a shape that misses.
TEST(NodeHit, ShapesAndPicturesSideBySideGiveTheirParentWhicheverCovers)
{
    Clock clock;
    auto stage = std::make_shared<Stage>(clock);
    auto panel = box("panel", {});
    stage->addChild(panel);
    panel->addChild(box("picture", { 0, 0, 50, 50 }, NodeKind::Picture));
    panel->addChild(box("shape", { 30, 30, 50, 50 }, NodeKind::Shape));
    panel->addChild(box("label", { 0, 60, 20, 20 }, NodeKind::TextLine));
    // Added last, so it lies over the label's left half: at (5, 65) it wins and gives the panel,
    // while at (15, 65) it misses and the label is found.
    panel->addChild(box("shapeOnTop", { 0, 55, 10, 30 }, NodeKind::Shape));
    const std::pair<QPointF, const char*> cases[] = {
        { { 10, 10 }, "panel" }, // the picture alone
        { { 40, 40 }, "panel" }, // the picture and the shape
        { { 70, 70 }, "panel" }, // the shape alone
        { { 5, 65 }, "panel" }, // the shape on top of the label
        { { 15, 65 }, "label" },
        { { 90, 20 }, "" },
    };
    for (const auto& [at, expected] : cases) {
        const NodePtr hit = stage->hitTest(at);
        EXPECT_EQ(hit ? hit->name() : QString(), QString::fromLatin1(expected)) << at.x() << ", " << at.y();
    }
}

} // namespace
} // namespace ink
