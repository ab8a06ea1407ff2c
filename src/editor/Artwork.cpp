/*
 * Turns asset names into SVG drawings and into controls that hold them. art() finds the resource
 * through path(), and both kinds of control get their drawings from art(). The control carries the
 * position, while its drawings sit at its own origin.
 */
#include "editor/Artwork.h"

#include "display/MultiStateControl.h"
#include "display/SvgArt.h"

#include <unordered_map>

namespace ink {

// The editor makes hundreds of drawings from a few dozen assets, so each path is made once and shared.
QString Artwork::path(const QString& asset)
{
    thread_local std::unordered_map<QString, QString> paths;
    // The first request for an asset inserts a null string, which marks the path as still to be
    // built.
    QString& path = paths[asset];
    if (path.isNull())
        path = QStringLiteral(":/assets/") + asset + QStringLiteral(".svg");
    return path;
}

std::shared_ptr<SvgArt> Artwork::art(const QString& asset, const QRectF& rect)
{
    auto drawing = make<SvgArt>(path(asset), rect.size());
    drawing->setName(asset);
    drawing->setPosition(rect.x(), rect.y());
    return drawing;
}

NodePtr Artwork::button(const QString& name, const QString& asset, const QRectF& rect)
{
    auto control = make<Node>();
    control->setName(name);
    control->setPosition(rect.x(), rect.y());
    // Relative to the control: for a rect at (40, 10) the control sits there and the face at (0,
    // 0), or the offset would count twice.
    const auto face = art(asset, QRectF(QPointF(0, 0), rect.size()));
    face->setName(QStringLiteral("face"));
    control->addChild(face);
    return control;
}

std::shared_ptr<MultiStateControl> Artwork::stateButton(
    const QString& name, const QStringList& assets, const QRectF& rect)
{
    auto control = make<MultiStateControl>();
    control->setName(name);
    control->setPosition(rect.x(), rect.y());
    for (const QString& asset : assets)
        control->addState(asset, art(asset, QRectF(QPointF(0, 0), rect.size())));
    return control;
}

} // namespace ink
