/*
 * Turns the display tree into JSON by a depth-first walk that builds one object per node. Each
 * object gets the common fields, then whatever the registered field functions add, and last the
 * art drawn into its pictures. Visibility travels down the recursion as a flag, while a dump that
 * starts in the middle of the tree first climbs the parents to find it. Field functions run in the
 * order they were added, the constructor's first, so a later one can overwrite a key set before
 * it.
 */
#include "app/TreeDump.h"

#include "display/FrameAnimation.h"
#include "display/MultiStateControl.h"
#include "display/Picture.h"
#include "display/Raster.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextLine.h"

#include <QImage>
#include <QJsonArray>
#include <QStringList>

namespace ink {

namespace {

QString kindName(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Container:
        return QStringLiteral("container");
    case NodeKind::Shape:
        return QStringLiteral("shape");
    case NodeKind::Picture:
        return QStringLiteral("picture");
    case NodeKind::TextLine:
        return QStringLiteral("textLine");
    case NodeKind::TextField:
        return QStringLiteral("textField");
    case NodeKind::Stage:
        return QStringLiteral("stage");
    }
    return {};
}

// A frame or state without a label has a null label.
void addFrame(QJsonObject& out, int frame, const QString& label)
{
    out[QStringLiteral("frame")] = frame;
    out[QStringLiteral("label")] = label.isEmpty() ? QJsonValue() : QJsonValue(label);
}

// The mask drops alpha, so half-transparent white (0x80FFFFFF) counts as white too: over white
// paper it stays white. This needs colours that are not premultiplied.
bool looksWhite(QRgb pixel)
{
    return qAlpha(pixel) == 0 || (pixel & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

TreeDump::TreeDump()
{
    addFields<TextField>(
        [](const TextField& field, QJsonObject& out) { out[QStringLiteral("text")] = field.text(); });
    addFields<TextLine>(
        [](const TextLine& line, QJsonObject& out) { out[QStringLiteral("text")] = line.text(); });
    addFields<FrameAnimation>([](const FrameAnimation& animation, QJsonObject& out) {
        addFrame(out, animation.currentFrame(), animation.currentLabel());
    });
    addFields<MultiStateControl>([](const MultiStateControl& control, QJsonObject& out) {
        addFrame(out, control.currentState(), control.currentLabel());
    });
    // A picture without a raster gets no "raster" key at all, rather than a null one.
    addFields<Picture>([](const Picture& picture, QJsonObject& out) {
        if (picture.raster())
            out[QStringLiteral("raster")] = rasterFields(picture.raster()->image());
    });
}

QJsonObject TreeDump::dump(const Stage& stage) const
{
    return {
        { QStringLiteral("stage"), dumpNode(stage) },
        { QStringLiteral("state"), m_stateProvider ? m_stateProvider() : QJsonObject() },
    };
}

QJsonObject TreeDump::dumpNode(const Node& node) const
{
    return dumpNode(node, shownWithAncestors(node));
}

bool TreeDump::shownWithAncestors(const Node& node)
{
    for (const Node* at = &node; at; at = at->parent()) {
        if (!at->isVisible())
            return false;
    }
    return true;
}

// A node that is hidden, or under a hidden ancestor, shows nothing: its bounds are null.
QJsonObject TreeDump::dumpNode(const Node& node, bool parentShown) const
{
    // One hidden node turns the flag off for its whole subtree, though each descendant still
    // reports its own "visible" value.
    const bool shown = parentShown && node.isVisible();
    QJsonArray children;
    for (const NodePtr& child : node.children())
        children.append(dumpNode(*child, shown));
    QJsonObject out {
        { QStringLiteral("name"), node.name() },
        { QStringLiteral("kind"), kindName(node.kind()) },
        { QStringLiteral("visible"), node.isVisible() },
        { QStringLiteral("x"), node.x() },
        { QStringLiteral("y"), node.y() },
        { QStringLiteral("scaleX"), node.scaleX() },
        { QStringLiteral("scaleY"), node.scaleY() },
        { QStringLiteral("rotation"), node.rotation() },
        { QStringLiteral("alpha"), node.alpha() },
        { QStringLiteral("bounds"), shown ? rect(node.bounds(nullptr)) : QJsonValue() },
        { QStringLiteral("children"), children },
    };
    // The functions see an object that already holds the common fields and the dumped children.
    for (const Fields& fields : m_fields)
        fields(node, out);
    // This has to follow the building of "children", because it rewrites entries in that array.
    if (const std::optional<DrawnArt> drawn = drawnArt(node))
        listDrawnArt(*drawn, out);
    return out;
}

std::optional<TreeDump::DrawnArt> TreeDump::drawnArt(const Node& node) const
{
    // The first function that gives art wins, so a node matched by two registrations lists only
    // the art of the earlier one.
    for (const auto& art : m_drawnArt) {
        if (std::optional<DrawnArt> drawn = art(node))
            return drawn;
    }
    return std::nullopt;
}

void TreeDump::listDrawnArt(const DrawnArt& drawn, QJsonObject& out) const
{
    // toArray gives a copy, so changes to it reach the node's object only through the assignment
    // after the loop. Each child with the picture's name gets the art, and the others stay as they
    // are.
    QJsonArray children = out[QStringLiteral("children")].toArray();
    for (auto child = children.begin(); child != children.end(); ++child) {
        QJsonObject picture = child->toObject();
        if (picture[QStringLiteral("name")] != drawn.picture)
            continue;
        // The art is dumped through the public overload, so its own parents, not the picture,
        // decide whether it counts as shown. Its top-level bounds are then replaced by the
        // picture's; nodes further down in the art keep theirs.
        QJsonObject artOut = dumpNode(drawn.art);
        artOut[QStringLiteral("bounds")] = picture[QStringLiteral("bounds")];
        picture[QStringLiteral("children")] = QJsonArray { artOut };
        *child = picture;
    }
    out[QStringLiteral("children")] = children;
}

QJsonValue TreeDump::rect(const QRectF& rect)
{
    // QRectF counts as empty when either side is zero or less, so a 10 x 0 rectangle gives null as
    // well.
    if (rect.isEmpty())
        return QJsonValue::Null;
    return QJsonArray { rect.x(), rect.y(), rect.width(), rect.height() };
}

QJsonObject TreeDump::rasterFields(const QImage& image)
{
    // The conversion gives each pixel the 32-bit QRgb layout that the row cast below relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QRect found;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int left = 0;
        while (left < pixels.width() && looksWhite(row[left]))
            ++left;
        if (left == pixels.width())
            continue;
        // No bounds check is needed on the way back: the pixel at left is not white and stops the
        // loop.
        int right = pixels.width() - 1;
        while (looksWhite(row[right]))
            --right;
        // QRect's corner points are inclusive: a row of white, black, black, white gives left 1,
        // right 2 and a width of 2. Uniting with the initial null rectangle yields just the row's
        // own span.
        found |= QRect(QPoint(left, y), QPoint(right, y));
    }
    return {
        { QStringLiteral("width"), image.width() }, { QStringLiteral("height"), image.height() },
        { QStringLiteral("nonWhite"),
            QJsonArray { found.x(), found.y(), found.width(), found.height() } }, // all zero when all white
    };
}

QJsonValue TreeDump::reference(const Node* node)
{
    if (!node)
        return QJsonValue::Null;
    QStringList names;
    // The climb goes from the node upwards, so names are prepended to read from the top down. The
    // stage's name is left out, and the stage itself gives an empty string rather than null.
    for (const Node* at = node; at && at->kind() != NodeKind::Stage; at = at->parent())
        names.prepend(at->name());
    return names.join(QLatin1Char('/'));
}

} // namespace ink
