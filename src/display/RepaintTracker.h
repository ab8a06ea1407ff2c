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
    static void paint(QPainter& painter, const Node& root, const QTransform& toTarget, const QRegion& region);
    // The same on a painter already clipped to the region, which is not clipped again.
    static void paintClipped(
        QPainter& painter, const Node& root, const QTransform& toTarget, const QRegion& region);

private:
    void visit(Node& node, const QTransform& toTarget, double opacity);
    QRect record(Node& node, const QTransform& toTarget, double opacity);
    void contentChanged(Node& node, const QTransform& toTarget);
    void noteWholePaintArea(const Node& node, const QTransform& toTarget);
    void includeWholePaintAreas(const QRect& target);

    QRegion m_damage;
    std::vector<QRect> m_wholePaintAreas; // of the shown nodes (Node::wholePaintArea), found by this look
};

} // namespace ink
