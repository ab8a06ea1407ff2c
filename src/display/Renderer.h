#pragma once

#include "display/PaintTarget.h"

#include <QTransform>
#include <functional>

class QPainter;

namespace ink {

class Node;

enum class Smoothing { Off, On };

// Paints a subtree: the screen and rasters are drawn by the same code. Hidden nodes are skipped,
// alpha multiplies down the tree, vectors are antialiased; smoothing decides how pictures are
// resampled when the transform scales them. A paint of the screen lets hidden nodes get ready to be
// shown at its scale (Node::prepareHidden), and nodes about to turn get ready for the turn
// (Node::prepareTurn); a picture made of the tree leaves them as they are.
class Renderer {
public:
    // Whether a node and its subtree can be left out of a paint (they show only outside its clip).
    using Skip = std::function<bool(const Node&)>;

    // toTarget maps the node's own coordinates to the painter's device.
    static void render(QPainter& painter, const Node& node, const QTransform& toTarget,
        Smoothing smoothing = Smoothing::On, const Skip& skip = {},
        PaintTarget::Kind target = PaintTarget::Screen);
    // Walks the subtree as render would and lets each node it would paint get ready for that paint off
    // the UI thread (Node::prepareContent), drawing nothing. A render through the same transform then
    // takes what is ready and waits for what is not, so its picture is the same either way.
    static void prepare(const Node& node, const QTransform& toTarget, Smoothing smoothing = Smoothing::On,
        const Skip& skip = {}, PaintTarget::Kind target = PaintTarget::Screen);

private:
    static void setUp(QPainter& painter, Smoothing smoothing);
};

} // namespace ink
