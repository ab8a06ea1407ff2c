#include "app/NodePath.h"

#include "app/TreeDump.h"
#include "display/Clock.h"
#include "display/Stage.h"
#include "support/Box.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// stage
//   menu
//     button "a"        (hidden)
//       label
//   page
//     strip
//       button "b"
//         label
//     button "c"
//   button "d"
class NodePathTest : public ::testing::Test {
protected:
    NodePathTest()
    {
        auto menu = addBox(*stage, "menu");
        hiddenButton = addBox(*menu, "button");
        hiddenButton->setVisible(false);
        addBox(*hiddenButton, "label");
        auto page = addBox(*stage, "page");
        auto strip = addBox(*page, "strip");
        stripButton = addBox(*strip, "button");
        stripLabel = addBox(*stripButton, "label");
        pageButton = addBox(*page, "button");
        topButton = addBox(*stage, "button");
    }

    NodePtr find(const char* path) const { return NodePath(QString::fromUtf8(path)).findIn(*stage); }

    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    NodePtr hiddenButton, stripButton, stripLabel, pageButton, topButton;
};

TEST_F(NodePathTest, FirstShownMatchInDepthFirstOrderWins)
{
    EXPECT_EQ(find("button"), stripButton); // the hidden one comes first and is passed over
    EXPECT_EQ(find("label"), stripLabel); // the hidden button's label is not shown either
    EXPECT_EQ(find("strip"), stripButton->parent()->sharedFromThis());
}

TEST_F(NodePathTest, EachNameMatchesAtAnyDepthBelowThePreviousMatch)
{
    EXPECT_EQ(find("page/button"), stripButton); // two levels down
    EXPECT_EQ(find("page/strip/button"), stripButton);
    EXPECT_EQ(find("page/label"), stripLabel);
    EXPECT_EQ(find("button/label"), stripLabel);
    EXPECT_EQ(find("menu/button"), nullptr); // only below a hidden node
    EXPECT_EQ(find("strip/page"), nullptr); // names in the wrong order
    EXPECT_EQ(find("stage/page"), nullptr); // the stage itself is not a candidate
}

TEST_F(NodePathTest, LaterMatchOfAnOuterNameIsTriedWhenTheFirstHoldsNoMatch)
{
    addBox(*topButton, "icon");
    EXPECT_EQ(find("button/icon"), topButton->children().front());
}

TEST_F(NodePathTest, HidingTheFirstMatchMovesOnToTheNext)
{
    stripButton->setVisible(false);
    EXPECT_EQ(find("button"), pageButton);
    pageButton->parent()->setVisible(false);
    EXPECT_EQ(find("button"), topButton);
}

TEST_F(NodePathTest, EmptyNamesMakeAnInvalidPath)
{
    for (const char* path : { "", "/page", "page/", "page//button" }) {
        const NodePath nodePath { QString::fromUtf8(path) };
        EXPECT_FALSE(nodePath.isValid()) << path;
        EXPECT_EQ(nodePath.findIn(*stage), nullptr) << path;
    }
    EXPECT_TRUE(NodePath(QStringLiteral("page/button")).isValid());
}

// What the dump lists is found too: art that a node draws into its picture is the picture's child there,
// with the picture's bounds, and a match of the last name that shows nothing is passed over.
TEST_F(NodePathTest, BoundsInWhatTheDumpListsTakeDrawnArtAsThePicturesChild)
{
    Node* page = stripButton->parent()->parent();
    auto picture = addBox(*page, "bitmap", QRectF(20, 30, 40, 50));
    const Node* drawnArt = nullptr;
    auto art = std::make_shared<Box>(QStringLiteral("Empty"), QRectF(0, 0, 8, 8));
    auto artLabel = addBox(*art, "label", QRectF(1, 2, 3, 4));
    TreeDump dump;
    dump.addDrawnArt<Box>(
        QStringLiteral("bitmap"), [&](const Box& box) { return &box == page ? drawnArt : nullptr; });
    const auto boundsOf
        = [&](const char* path) { return NodePath(QString::fromUtf8(path)).boundsIn(*stage, dump); };

    EXPECT_EQ(boundsOf("page/button"), stripButton->bounds(nullptr)); // plain nodes as findIn finds them
    EXPECT_EQ(boundsOf("Empty"), std::nullopt); // while the page draws nothing into its picture
    drawnArt = art.get();
    EXPECT_EQ(boundsOf("page/bitmap/Empty"), picture->bounds(nullptr));
    EXPECT_EQ(boundsOf("Empty"), picture->bounds(nullptr));
    EXPECT_EQ(boundsOf("Empty/label"), artLabel->bounds(nullptr)); // the art's own nodes, where it lies
    EXPECT_EQ(boundsOf("menu/Empty"), std::nullopt);
    art->setVisible(false);
    EXPECT_EQ(boundsOf("Empty"), std::nullopt);
    art->setVisible(true);
    picture->setVisible(false);
    EXPECT_EQ(boundsOf("Empty"), std::nullopt);
    EXPECT_EQ(boundsOf("page//Empty"), std::nullopt);

    auto nothing = addBox(*topButton, "mark", QRectF());
    auto inside = addBox(*nothing, "mark", QRectF(5, 5, 2, 2));
    EXPECT_EQ(boundsOf("mark"), inside->bounds(nullptr));
    EXPECT_EQ(boundsOf("button/mark"), inside->bounds(nullptr));
}

} // namespace
} // namespace ink
