#pragma once

#include "display/Node.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

namespace ink {

class MultiStateControl;
class SvgArt;

// The editor's drawings, compiled in as SVG resources under ":/assets/", and the controls made of
// them. A control is a container that takes the pointer, named after its role, with its drawing as a
// child ("face", or the state's label) that does not; so a press on the drawing is a press on the
// control. A drawing on its own is named after its asset.
class Artwork {
public:
    static QString path(const QString& asset); // ":/assets/<asset>.svg"

    // A drawing stretched over rect (in its parent's coordinates).
    static std::shared_ptr<SvgArt> art(const QString& asset, const QRectF& rect);
    static NodePtr button(const QString& name, const QString& asset, const QRectF& rect);
    // One state per asset, labelled with the asset's name, starting on the first.
    static std::shared_ptr<MultiStateControl> stateButton(
        const QString& name, const QStringList& assets, const QRectF& rect);
};

} // namespace ink
