#include "panel/PanelCanvas.h"

#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/SvgArt.h"
#include "panel/BucketFill.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolNames.h"

namespace ink {

namespace {

// The pencil's smoothing in a panel: a short look-ahead and a tight tolerance keep thin lines close
// to the pointer.
constexpr int pencilSmoothDistance = 3;
constexpr double pencilSmoothTolerance = 1.2;

// The strip that shows the panel; none once a layout switch has discarded it.
const Strip* stripOf(const Node& panel)
{
    return dynamic_cast<const Strip*>(panel.parent());
}

} // namespace

PanelCanvas::PanelCanvas(
    EditorRoot& editor, PanelKind kind, const QSizeF& size, const QString& frameName, const QString& frameArt)
    : m_editor(editor)
    , m_kind(kind)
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

    pencilCanvas.setColor(0);
    pencilCanvas.setSmoothDistance(pencilSmoothDistance);
    pencilCanvas.setSmoothTolerance(pencilSmoothTolerance);
    pencilCanvas.setRect(QRectF(0, 0, size.width() - 1, size.height() - 1));
    pencilCanvas.container()->setName(QStringLiteral("pencilCanvas"));

    addEventListener(EventType::PointerDown, { this, QStringLiteral("canvasMouseDown") },
        [this](Event& press) { canvasMouseDown(press); });

    selection = make<Node>();
    selection->setName(QStringLiteral("selection"));
    ants = make<Graphics>();
    ants->setBlendMode(BlendMode::Invert);
    selection->addChild(ants);
    addChild(selection);
}

void PanelCanvas::canvasMouseDown(Event& press)
{
    const Strip* strip = stripOf(*this);
    if (!strip)
        return;
    // The active tool is the label of the strip's tool list.
    const QString tool = strip->buttons->activeTool();
    if (tool == ToolNames::brush || tool == ToolNames::eraser
        || (m_kind == PanelKind::Half && tool == ToolNames::marker)) {
        // The owner of a press is the parent of the innermost node it hit.
        brushTool.canvasBrushMouseDown(m_editor, press.target ? press.target->parent() : nullptr);
        clipboardCopy = true;
    } else if (tool == ToolNames::pencil) {
        clipboardCopy = true;
        // The stroke began in the container's handler; it is first plotted at the first move.
        pencilCanvas.setColor(m_editor.colorIs);
    } else if (tool == ToolNames::bucket && !m_editor.pageMode) {
        BucketFill::fill(*canvasBitmap, press, m_editor.colorIs);
        clipboardCopy = true;
    }
    if (tool == ToolNames::marker && !m_editor.pageMode) {
        markerTool.registerHandlers(m_editor);
        clipboardCopy = true;
    } else {
        markerTool.unregisterHandlers();
    }
    if (tool == ToolNames::selection)
        selectionTool.registerHandlers();
    else
        selectionTool.unregisterHandlers();
}

void PanelCanvas::allMouseUp()
{
    const Strip* strip = stripOf(*this);
    if (!strip)
        return;
    // The active tool is the label of the strip's tool list.
    const QString tool = strip->buttons->activeTool();
    // The mark test only matters while a snapshot is due, so the layer is tested only then.
    bool marked = false;
    if (tool == ToolNames::brush || tool == ToolNames::eraser || tool == ToolNames::marker) {
        marked = clipboardCopy && layerMarksScratch(*canvas);
        brushTool.canvasBrushMouseUp();
        markerTool.canvasMarkerMouseUp();
        pencilCanvas.flush(); // discarded, not committed
        markerTool.stopStartingStrokes();
    }
    if (tool == ToolNames::pencil) {
        // The hit area is fully transparent: only the strokes leave marks.
        commitLayer(*pencilCanvas.container());
        marked = clipboardCopy && layerMarksScratch(*pencilCanvas.container());
        pencilCanvas.flush();
    }
    if (clipboardCopy && (marked || tool == ToolNames::bucket)) {
        m_editor.addToclipboard(); // after the commit: the snapshot holds it
        clipboardCopy = false;
    }
    m_editor.lastBrush = tool;
}

// The layer is drawn unscaled into a transparent raster of the picture's size, so a mark counts
// when it lies between (0, 0) and twice the panel's size in panel units.
bool PanelCanvas::layerMarksScratch(const Node& layer) const
{
    const RasterPtr scratch
        = Raster::create(canvasBitmap->width(), canvasBitmap->height(), Transparency::WithAlpha, 0);
    scratch->draw(layer, QTransform(), Smoothing::On);
    return !scratch->colorBounds(0xFFFFFFFF, 0, ColorMatch::Differs).isEmpty();
}

void PanelCanvas::commitCanvas()
{
    commitLayer(*canvas);
}

void PanelCanvas::commitLayer(const Node& layer)
{
    canvasBitmap->draw(layer, QTransform::fromScale(scale, scale), Smoothing::On);
}

} // namespace ink
