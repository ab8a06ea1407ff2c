/*
 * Applies pinches to a bare node and compares its final scale and position with the expected ones.
 * The larger of the two factors multiplies the scale, which is held between the case's smallest
 * value and 5. A result at or below that floor also puts the panel at the focused position;
 * otherwise it stays where it was.
 */
#include "panel/PanelZoom.h"

#include "display/Node.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

constexpr QPointF focused { 300, 120 };

struct ZoomCase {
    const char* name;
    double smallest;
    double startScale;
    // Horizontal and vertical factors, applied in order, each to the scale the one before left:
    // 1.61 doubled is 3.22, and halving that returns to the floor.
    std::vector<std::pair<double, double>> pinches;
    double scale;
    QPointF position;
};

TEST(PanelZoomTest, TheScaleStaysBetweenTheFocusScaleAndFive)
{
    const QPointF moved(250, 90); // where a pan left the panel
    const ZoomCase cases[] = {
        { "in by the larger factor", 1.61, 1.61, { { 1.5, 0.9 } }, 1.61 * 1.5, moved },
        { "the larger factor may be the vertical one", 2.088, 2.088, { { 0.8, 1.25 } }, 2.088 * 1.25, moved },
        { "back to the wide floor snaps", 1.61, 1.61, { { 2, 2 }, { 0.5, 0.5 } }, 1.61, focused },
        { "exactly to the half floor snaps", 2.088, 2.088, { { 1.3, 1.3 }, { 1 / 1.3, 1 / 1.3 } }, 2.088,
            focused },
        { "below the floor snaps", 2.088, 3, { { 0.5, 0.4 } }, 2.088, focused },
        { "a hair above the floor stays", 1.61, 1.61, { { 1.001, 1 } }, 1.61 * 1.001, moved },
        { "beyond five stops at five", 1.61, 4, { { 2, 2 } }, 5, moved },
        { "five is allowed", 1.61, 2.5, { { 2, 1 } }, 5, moved },
    };
    for (const ZoomCase& c : cases) {
        Node panel;
        panel.setScale(c.startScale);
        panel.setPosition(moved.x(), moved.y());
        for (const auto& [sx, sy] : c.pinches)
            PanelZoom::zoom(panel, sx, sy, c.smallest, focused);
        // Scales are products and may differ in their last bits, while a position is either left
        // alone or set outright and so is compared exactly.
        EXPECT_DOUBLE_EQ(panel.scaleX(), c.scale) << c.name;
        EXPECT_DOUBLE_EQ(panel.scaleY(), c.scale) << c.name;
        EXPECT_EQ(panel.x(), c.position.x()) << c.name;
        EXPECT_EQ(panel.y(), c.position.y()) << c.name;
    }
}

} // namespace
