#include "panel/tools/PencilTool.h"

#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"
#include "smooth/Stroke.h"

namespace ink {

namespace {

// The pencil's smoothing in a panel: a short look-ahead and a tight tolerance keep thin lines close
// to the pointer.
constexpr int pencilSmoothDistance = 3;
constexpr double pencilSmoothTolerance = 1.2;

} // namespace

PencilTool::PencilTool(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
{
    const QSizeF size = panel.panelSize();
    m_canvas.setColor(0);
    m_canvas.setSmoothDistance(pencilSmoothDistance);
    m_canvas.setSmoothTolerance(pencilSmoothTolerance);
    m_canvas.setRect(QRectF(0, 0, size.width() - 1, size.height() - 1));
    m_canvas.container()->setName(QStringLiteral("pencilCanvas"));
    m_canvas.container()->setClipPath(panel.strokeClip());
}

// The canvas has started the press's stroke, if the press reached it. The container is drawn into
// the rasters as their root, so the stroke lands there through its own transform alone.
void PencilTool::press(Event&)
{
    m_panel.clipboardCopy = true;
    m_canvas.setColor(m_host.colorIs());
    if (const auto& stroke = m_canvas.currentStroke(); stroke && stroke->handles().isEmpty())
        m_panel.prepareCommitOf(*stroke, stroke->transform());
}

// The hit area is fully transparent: only the strokes leave marks. The stroke's paths still held
// back from its rasters join them, so that the commit draws every path as the whole drawing would.
PanelTool::Marked PencilTool::commit()
{
    if (const auto& stroke = m_canvas.currentStroke())
        stroke->settle();
    const Node& layer = *m_canvas.container();
    m_panel.commitLayer(layer);
    const bool marked = m_panel.clipboardCopy && m_panel.layerMarksScratch(layer);
    m_canvas.flush();
    return marked ? Marked::Yes : Marked::No;
}

// Captions stay above the pencil layer, so that they can still be pressed and dragged.
void PencilTool::activate()
{
    m_panel.addChild(m_canvas.container());
    for (const NodePtr& caption : m_panel.captions())
        m_panel.raiseToTop(caption.get());
}

void PencilTool::deactivate()
{
    m_panel.removeChild(m_canvas.container().get()); // harmless when it is not there
}

} // namespace ink
