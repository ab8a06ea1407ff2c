#include "display/Clock.h"
#include "display/Stage.h"
#include "panel/FullPanel.h"
#include "support/FakePanelHost.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// A wide panel on a stage with nothing of the editor but a host.
class PanelHostTest : public ::testing::Test {
protected:
    PanelHostTest()
    {
        stage->addChild(panel);
        panel->activateTool(ToolId::Brush);
    }

    // A press, one move a frame along the panel, and the release.
    void stroke()
    {
        stage->pointerDown(panel->localToGlobal({ 100, 100 }));
        clock.runFrames(1);
        for (int k = 1; k <= 6; ++k) {
            stage->pointerMove(panel->localToGlobal({ 100.0 + 20 * k, 100 }));
            clock.runFrames(1);
        }
        stage->pointerUp(panel->localToGlobal({ 220, 100 }));
    }

    Clock clock;
    std::shared_ptr<Stage> stage = make<Stage>(clock);
    FakePanelHost host { *stage };
    std::shared_ptr<FullPanel> panel = make<FullPanel>(host);
};

// The end of a gesture names the tool to the host, and asks for a snapshot once for the mark drawn.
TEST_F(PanelHostTest, AStrokeEndsWithTheToolNamedAndOneSnapshot)
{
    stroke();
    panel->allMouseUp();
    EXPECT_FALSE(panel->isBlank());
    EXPECT_EQ(host.commits, std::vector<ToolId>({ ToolId::Brush }));
    EXPECT_EQ(host.snapshots, 1);

    panel->allMouseUp();
    EXPECT_EQ(host.snapshots, 1);
}

} // namespace
} // namespace ink
