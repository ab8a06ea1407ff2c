#pragma once

#include <QRect>
#include <QRegion>
#include <QTransform>
#include <vector>

class QPainter;

namespace ink {

class Node;

// Lets a view repaint only what changed in a tree since its last look. Each look compares the tree
// with what the view showed (kept in the nodes): a node whose placement, opacity or visibility
// changed, that was added, removed or raised, counts with its whole subtree where it was and where
// it is; a node whose own content changed counts with the part that its kind reports (a layer's
// new pieces, a raster's changed pixels). Areas are in the view's target coordinates, grown to
// whole pixels and by the antialiasing's reach.
//
// A tree has at most one such view: the nodes keep what it showed. Painting the changed region
// over the previous paint gives the same pixels as painting everything afresh.
class RepaintTracker {
public:
    // Looks at the tree and returns the part of the target that must be painted again; the first
    // look gives everything the tree shows. toTarget maps the root's coordinates to the target.
    QRegion collect(Node& root, const QTransform& toTarget, const QRect& target);
    // Paints the tree through toTarget where it shows within the region, on a painter clipped to it:
    // subtrees shown wholly outside the region at the last look are passed over.
    // Nothing painted before a node that covers the whole region opaquely (coverOf) is painted.
    static void paint(QPainter& painter, const Node& root, const QTransform& toTarget, const QRegion& region);
    // The topmost node, at the last look, whose own content leaves every pixel of the region opaque
    // (Node::opaqueArea) when painted with the painter: what is painted before it cannot show there.
    // Null when there is none, or the painter paints translucently or blends otherwise.
    static const Node* coverOf(const QPainter& painter, const Node& root, const QRegion& region);
    // As paint(), on a painter already clipped to the region, from the region's cover on.
    static void paintClipped(QPainter& painter, const Node& root, const QTransform& toTarget,
        const QRegion& region, const Node* cover);

private:
    void visit(Node& node, const QTransform& toTarget, double opacity);
    QRect record(Node& node, const QTransform& toTarget, double opacity);
    void contentChanged(Node& node, const QTransform& toTarget);
    void noteWholePaintArea(const Node& node, const QTransform& toTarget);
    void includeWholePaintAreas(const QRect& target);
    static const Node* coverWithin(const Node& node, const QRect& bounds);
    static bool clipPasses(const Node& node, const QRect& bounds);

    QRegion m_damage;
    std::vector<QRect> m_wholePaintAreas; // of the shown nodes (Node::wholePaintArea), found by this look
};

} // namespace ink
