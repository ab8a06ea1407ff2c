#include "panel/tools/PencilTool.h"

#include "panel/PanelCanvas.h"
#include "panel/PanelHost.h"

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

void PencilTool::press(Event&)
{
    m_panel.clipboardCopy = true;
    m_canvas.setColor(m_host.colorIs());
}

// The hit area is fully transparent: only the strokes leave marks.
PanelTool::Marked PencilTool::commit()
{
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
