#include "app/NodePath.h"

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

} // namespace
} // namespace ink
