#pragma once

#include "display/Graphics.h"

#include <QPointF>

namespace ink {

// A clear layer over the whole stage and as far again beyond it on every side, named "presses":
// shown, it takes every press, so that none reaches what lies under it while the work it stands for
// is pending. It starts shown; `origin` is where its parent's origin lies on the stage.
class PressCatcher : public Graphics {
public:
    explicit PressCatcher(QPointF origin = {});
};

} // namespace ink
