#pragma once

#include "display/Node.h"

#include <QRectF>

namespace ink {

class SvgArt;

// A strip's tool bar ("buttons"): the frame and goPageButton, with the tool list, the palette, the
// edit menu and the caption field on it. It is shown only while a panel of its strip is focused.
//
// The bar lies above its origin (negative y), so that placed at the top-left corner of a focused
// half panel's column it sits over the panel, and turned by 90 degrees with the wide panel it sits
// at the panel's side, reading the same way as the panel.
class ToolBar : public Node {
public:
    static constexpr QRectF frameRect { -263, -100, 512, 90 };
    static constexpr QRectF goPageRect { -255, -92, 74, 74 };

    ToolBar(); // hidden

    std::shared_ptr<SvgArt> toolBarFrame;
    NodePtr goPageButton;
};

} // namespace ink
