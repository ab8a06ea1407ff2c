#pragma once

#include "display/Node.h"
#include "panel/ToolId.h"

#include <QPointF>
#include <QRectF>

namespace ink {

class ColorPlate;
class EditHistory;
class EditMenu;
class MultiStateControl;
class MenuCloser;
class SvgArt;
class TextField;
class ToolList;
struct EditorState;

// A strip's tool bar ("buttons"): the frame and goPageButton, the tool list, the palette and the edit
// menu, with the caption field to come. It is shown only while a panel of its strip is focused. The
// three menus open towards positive y, over the focused panel; at most one is open at a time.
//
// The bar lies above its origin (negative y), so that placed at the top-left corner of a focused
// half panel's column it sits over the panel, and turned by 90 degrees with the wide panel it sits
// at the panel's side, reading the same way as the panel.
class ToolBar : public Node {
public:
    static constexpr QRectF frameRect { -263, -100, 512, 90 };
    static constexpr QRectF goPageRect { -255, -92, 74, 74 };
    // Top-left corners of the bar's other controls, in a row after goPageButton.
    static constexpr QPointF toolListAt { -163, -92 };
    static constexpr QPointF colorPlateAt { -81, -92 };
    static constexpr QPointF editMenuAt { 1, -92 };
    static constexpr QRectF closeGapsRect { 42, 42, 34, 34 }; // on the bucket's button
    // The caption field fills the rest of the row.
    static constexpr QRectF captionFieldRect { 85, -92, 156, 74 };

    // What the bar's menus act on; everything outlives the bar.
    struct Editor {
        MenuCloser& menus;
        EditorState& state;
        const EditHistory& history;
    };

    explicit ToolBar(Editor editor); // hidden

    // The strip's active tool: the tool list's current label.
    QString activeTool() const;
    ToolId activeToolId() const;
    // Whether the tool list, the palette or the edit menu lies open.
    bool isMenuOpen() const;

    // Hidden at rest, the bar readies the drawings it will show at the scale it is painted at.
    void prepareHidden(const QTransform& toTarget, QPainter::RenderHints hints) const override;

    std::shared_ptr<SvgArt> toolBarFrame;
    NodePtr goPageButton;
    std::shared_ptr<ToolList> buttonsList;
    // The bucket's "close gaps" option, on the bucket's button at its lower right corner.
    std::shared_ptr<MultiStateControl> closeGapsButton;
    std::shared_ptr<ColorPlate> colorPlate;
    std::shared_ptr<EditMenu> mList;
    // The caption field "textFiled" and what it looks like before its first use, beneath it.
    std::shared_ptr<TextField> textFiled;
    std::shared_ptr<SvgArt> captionFieldFace;

private:
    void placeCaptionField();
};

} // namespace ink
