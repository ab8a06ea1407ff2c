#pragma once

#include "display/Event.h"
#include "display/HandlerList.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace ink {

class Node;
class RepaintTracker;
class Stage;
using NodePtr = std::shared_ptr<Node>;

enum class NodeKind { Container, Shape, Picture, TextLine, TextField, Stage };

// A node of the display tree. Coordinates: x, y in the parent's space; rotation in degrees,
// clockwise with y pointing down; scale about the node's own origin. A parent owns its children;
// the last child is drawn on top.
class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeKind kind = NodeKind::Container);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Tree.
    Node* parent() const { return m_parent; }
    const std::vector<NodePtr>& children() const { return m_children; }
    void addChild(const NodePtr& child); // on top; taken from its old parent first
    void addChildAt(const NodePtr& child, int index);
    void removeChild(Node* child);
    void removeFromParent();
    void raiseToTop(Node* child);
    int childIndex(const Node* child) const; // -1 when not a child
    NodePtr childByName(const QString& name) const; // first direct child of that name
    bool contains(const Node* node) const; // node is this or a descendant of it
    Stage* stage() const; // the stage this node is on, or null
    NodePtr sharedFromThis() { return shared_from_this(); }

    // Appearance and input.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha) { m_alpha = alpha; }
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool enabled) { m_mouseChildren = enabled; }
    // What the node and its descendants show is cut to this area of local coordinates; an empty path
    // cuts nothing. Input and bounds do not heed it.
    const QPainterPath& clipPath() const { return m_clipPath; }
    void setClipPath(const QPainterPath& path);
    // Whether the clip path is a plain rectangle (its bounding rectangle), which paints cut faster.
    bool clipIsRect() const { return m_clipIsRect; }
    // A rectangle within the clip path (local coordinates) that the path holds whole: the clip itself
    // when it is a rectangle, else its bounds drawn in as little as a few tries find; empty when none is.
    const QRectF& clipInnerRect() const;

    // Placement.
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { placed(m_x, x); }
    void setY(double y) { placed(m_y, y); }
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double s) { placed(m_scaleX, s); }
    void setScaleY(double s) { placed(m_scaleY, s); }
    void setScale(double s);
    double rotation() const { return m_rotation; }
    void setRotation(double degrees) { placed(m_rotation, degrees); }
    // Width and height are the bounds in the parent's space; setting them changes the scale so that
    // the unrotated local bounds take that size.
    double width() const;
    double height() const;
    void setWidth(double width);
    void setHeight(double height);

    // Geometry. A null space means the root of the tree (the stage when on one).
    const QTransform& transform() const; // local -> parent
    const QTransform& inverseTransform() const; // parent -> local, for hit tests
    QTransform transformTo(const Node* space) const; // local -> space
    QPointF localToGlobal(const QPointF& local) const;
    QPointF globalToLocal(const QPointF& global) const;
    // What this node and its visible descendants show, in space's coordinates; strokes include half
    // their line width. Empty (null) when nothing is shown.
    QRectF bounds(const Node* space) const;

    // The innermost node under the point (root coordinates) that accepts pointer input, or null.
    NodePtr hitTest(const QPointF& global);

    // Handlers, run in registration order; each stays registered while its subscription lives.
    Subscription addEventListener(EventType type, Listener listener);
    std::size_t eventListenerCount(EventType type) const;
    // Runs this node's handlers of the event's type; the ones added meanwhile run too.
    void dispatch(Event& event);
    // Runs the handlers of this node, then of each ancestor up to the root, along the path as it is
    // when delivery starts.
    void bubble(Event& event);

    // Hooks of the node kinds.
    // Own content in local coordinates (not the children's).
    virtual QRectF contentBounds() const { return {}; }
    // Whether the own content covers the local point (shape-accurate for vector shapes).
    virtual bool hitsContent(const QPointF& local) const;
    // Shapes and pictures take no input of their own: a hit on them is a hit on their parent.
    virtual bool isInteractive() const;
    // Paints the own content; the painter already holds this node's transform and opacity, and its
    // clip path unless the kind applies that itself. A kind with content paints it here in place of
    // the node's own, which paints nothing and is never called by an override.
    virtual void paintContent(QPainter& painter) const;
    // False once the node's paintContent was seen to be the one that paints nothing: the painter then
    // sets nothing up for the node's own content.
    bool paintsContent() const { return !m_paintsNothing; }
    // Called in place of painting while the node is hidden, with the transform and the painter's hints
    // a paint would use: a kind whose first paint is slow can get ready for the moment it is shown.
    virtual void prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const;
    // A turn the node is expected to take next, as the first frame of a tween that will turn it: its
    // local coordinates taken through it before the node's own transform. While one is set, a paint of
    // the screen lets the node get ready to be painted so (prepareTurn).
    void setUpcomingTurn(std::optional<QTransform> turn) { m_upcomingTurn = std::move(turn); }
    const std::optional<QTransform>& upcomingTurn() const { return m_upcomingTurn; }
    // Gets ready to be painted through toTarget with the painter's hints; a kind whose first turned
    // paint is slow can get ready off the UI thread. By default the shown children get ready.
    virtual void prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const;
    // Called by a walk that paints nothing (Renderer::prepare), with a painter that holds the transform
    // and hints a paint of the own content would have: a kind whose first paint for the target is slow
    // can make its pixels off the UI thread, for that paint to take.
    virtual void prepareContent(const QPainter& model) const;
    // Whether paintContent cuts the own content to the clip path itself (a kind that keeps its pixels
    // can keep them cut, which spares the painter a clip at every paint).
    virtual bool clipsOwnContent() const { return false; }
    // The target pixels that the own content, painted through toTarget at full opacity and not cut by
    // the node's clip, leaves fully opaque, so that nothing painted before it shows there: none,
    // unless the kind knows better.
    virtual QRect opaqueArea(const QTransform& toTarget) const;
    // What painting the own content may touch, in local coordinates: the content bounds, unless the
    // kind's marks stray beyond them.
    virtual QRectF paintBounds() const { return contentBounds(); }
    // The local area that a repainting view paints whole or not at all, since painting a part of it
    // alone could differ by a level from painting it whole: the painter computes a resampled image
    // from where each clipped span starts, and strokes a path differently within a clip.
    virtual QRectF wholePaintArea(const QTransform& toTarget) const;
    // For the tree's repainting view: the local area of the own content that may look different
    // since the previous call, or nothing when all of it may. The view calls it once a frame.
    virtual std::optional<QRectF> takeContentChange();

protected:
    // The own content changed in a way the kind does not narrow down: all of it is repainted.
    void markContentChanged() { m_contentChanged = true; }

private:
    friend class RepaintTracker;

    // What the tree's repainting view (RepaintTracker) showed of this node at its last look, in the
    // view's target coordinates. A node it did not show there, or that has moved in the tree since,
    // is not painted.
    struct Shown {
        bool painted = false;
        QTransform toTarget;
        double opacity = 0;
        QPainterPath clipPath;
        QRect own; // the own content's area
        QRect area; // the own content's and the painted children's areas
        QRegion departed; // where children that left or were raised since were shown
    };
    void forgetShown(Node& child);
    struct Hit {
        bool covered = false; // something under the point shows
        NodePtr target; // the innermost node accepting input, once found
    };
    Hit hitTestLocal(const QPointF& local);
    bool acceptsInput() const;
    bool onlyCovers() const;
    static bool runCovers(std::span<const NodePtr> run, const QPointF& local);
    void placed(double& field, double value)
    {
        field = value;
        m_transformStale = true;
        m_inverseStale = true;
    }

    NodeKind m_kind;
    QString m_name;
    Node* m_parent = nullptr;
    std::vector<NodePtr> m_children;
    std::array<HandlerList<Listener>, eventTypeCount> m_listeners;
    bool m_visible = true;
    double m_alpha = 1.0;
    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;
    std::optional<QTransform> m_upcomingTurn;
    QPainterPath m_clipPath;
    bool m_clipIsRect = false;
    mutable std::optional<QRectF> m_clipInnerRect; // found at the first asking after the clip is set
    double m_x = 0, m_y = 0;
    double m_scaleX = 1, m_scaleY = 1;
    double m_rotation = 0;
    // The placement as a matrix, made again when a placement field changed: every walk of the tree
    // (painting, repaint tracking, hit tests) asks for it at every node.
    mutable QTransform m_transform;
    mutable bool m_transformStale = false;
    // Its inverse, made again on the first hit test after a change: every pointer move tests the tree.
    mutable QTransform m_inverse;
    mutable bool m_inverseStale = false;
    bool m_contentChanged = false;
    mutable bool m_paintsNothing = false;
    Shown m_shown;
};

template <typename T, typename... Args> std::shared_ptr<T> make(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace ink
