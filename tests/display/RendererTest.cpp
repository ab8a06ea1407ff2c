#include "display/Renderer.h"

#include "support/Box.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// A node declared opaque covers the pixels it lands on whole, as it is shown, at full opacity and
// unclipped, less the pixel along its edges that resampling mixes with what lies beyond; turned, it
// covers none.
TEST(Renderer, AnOpaqueNodeCoversThePixelsItLandsOnWholeButItsEdge)
{
    Node root;
    const auto backdrop = addBox(root, "backdrop", QRectF(0, 0, 100, 50));
    addBox(*backdrop, "inside", QRectF(0, 0, 100, 50))->setOpaque(true);
    const QRegion inner(1, 1, 98, 48);
    struct Case {
        const char* what;
        std::function<void()> change;
        QTransform toTarget;
        QRegion covered;
    };
    const auto clip = [] {
        QPainterPath path;
        path.addRect(0, 0, 50, 50);
        return path;
    };
    const Case cases[] {
        { "as it is", [] {}, QTransform(), inner },
        { "moved onto part of a pixel", [] {}, QTransform::fromTranslate(0.5, 0), QRegion(2, 1, 97, 48) },
        { "scaled", [] {}, QTransform::fromScale(0.995, 2), QRegion(1, 1, 97, 98) },
        { "turned", [] {}, QTransform().rotate(1), QRegion() },
        { "half transparent", [&] { backdrop->setAlpha(0.5); }, QTransform(), QRegion() },
        { "hidden", [&] { backdrop->setVisible(false); }, QTransform(), QRegion() },
        { "clipped", [&] { backdrop->setClipPath(clip()); }, QTransform(), QRegion() },
        { "not declared", [&] { backdrop->children().front()->setOpaque(false); }, QTransform(), QRegion() },
    };
    for (const Case& c : cases) {
        backdrop->setAlpha(1);
        backdrop->setVisible(true);
        backdrop->setClipPath({});
        backdrop->children().front()->setOpaque(true);
        c.change();
        EXPECT_EQ(Renderer::opaqueCover(root, c.toTarget), c.covered) << c.what;
    }
}

} // namespace
