#pragma once

#include "display/Node.h"

#include <QRectF>
#include <vector>

namespace ink {

class MultiStateControl;

// What the export needs of the editor screen: the root it draws, the page's area in the root's
// coordinates, the layers of the root that every picture of the page shows, the page controls that
// float over the page and never belong in its picture, and the camera button whose state shows a save
// under way.
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual const Node& pageRoot() const = 0;
    virtual QRectF pageArea() const = 0;
    virtual std::vector<NodePtr> pageLayers() const = 0; // children of the root, under the controls
    virtual std::vector<NodePtr> pageControls() const = 0;
    virtual MultiStateControl& cameraControl() const = 0; // cameraButton
};

} // namespace ink
