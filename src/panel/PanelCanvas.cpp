#include "panel/PanelCanvas.h"

#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/SvgArt.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {

namespace {

const QString brushButton = QStringLiteral("brushButton");
const QString clearButton = QStringLiteral("clearButton");
const QString markerButton = QStringLiteral("markerButton");

// The editor holds the strips, which hold the panels.
EditorRoot* editorAbove(const Node& node)
{
    for (Node* above = node.parent(); above; above = above->parent()) {
        if (auto* editor = dynamic_cast<EditorRoot*>(above))
            return editor;
    }
    return nullptr;
}

// The active tool is the label of the tool list of the strip that holds the panel.
QString activeTool(const Node& panel)
{
    const auto* strip = dynamic_cast<const Strip*>(panel.parent());
    return strip ? strip->buttons->activeTool() : QString();
}

} // namespace

PanelCanvas::PanelCanvas(
    PanelKind kind, const QSizeF& size, const QString& frameName, const QString& frameArt)
    : m_kind(kind)
    , m_size(size)
{
    // Whole pixels, the fraction dropped: a 245.07-unit panel gets a 490-pixel raster.
    canvasBitmap
        = Raster::create(int(size.width() * scale), int(size.height() * scale), Transparency::Opaque);
    canvasBitmapSprite = make<Picture>(canvasBitmap, Smoothing::On);
    canvasBitmapSprite->setName(QStringLiteral("canvasBitmapSprite"));
    canvasBitmapSprite->setScale(1.0 / scale);
    addChild(canvasBitmapSprite);

    canvas = make<Graphics>();
    canvas->setName(QStringLiteral("shape"));
    addChild(canvas);

    frame = make<SvgArt>(frameArt, size);
    frame->setName(frameName);
    frame->setMouseEnabled(false);
    frame->setMouseChildren(false);
    addChild(frame);

    addEventListener(EventType::PointerDown, { this, QStringLiteral("canvasMouseDown") },
        [this](Event& press) { canvasMouseDown(press); });
}

void PanelCanvas::canvasMouseDown(Event& press)
{
    EditorRoot* const editor = editorAbove(*this);
    if (!editor)
        return;
    const QString tool = activeTool(*this);
    if (tool == brushButton || tool == clearButton || (m_kind == PanelKind::Half && tool == markerButton)) {
        // The owner of a press is the parent of the innermost node it hit.
        brushTool.canvasBrushMouseDown(*editor, press.target ? press.target->parent() : nullptr);
    }
}

void PanelCanvas::allMouseUp()
{
    EditorRoot* const editor = editorAbove(*this);
    if (!editor)
        return;
    const QString tool = activeTool(*this);
    if (tool == brushButton || tool == clearButton || tool == markerButton)
        brushTool.canvasBrushMouseUp();
    editor->lastBrush = tool;
}

void PanelCanvas::commitCanvas()
{
    canvasBitmap->draw(*canvas, QTransform::fromScale(scale, scale), Smoothing::On);
}

} // namespace ink
