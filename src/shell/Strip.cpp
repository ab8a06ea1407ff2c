/*
 * Builds a strip from its tool bar and the panels of its layout, and replaces the panels when the
 * layout changes or fresh ones are wanted. The bar is added before any panel, because addPanel
 * looks up its child index to insert beneath it.
 */
#include "shell/Strip.h"

#include "captions/CaptionName.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "shell/PanelFocus.h"
#include "shell/ToolBar.h"

namespace ink {

Strip::Strip(PanelHost& host, ToolBar::Editor bar, const QString& name, Layout layout)
    : m_host(host)
    , m_layout(layout)
{
    setName(name);
    buttons = make<ToolBar>(bar);
    addChild(buttons);
    makePanels();
}

void Strip::setLayout(Layout layout)
{
    if (layout == m_layout)
        return;
    // panels() goes by m_layout, so the old panels leave before it changes; otherwise it would
    // list the new layout's null pointers and the old panels would stay among the children.
    discardPanels();
    m_layout = layout;
    makePanels();
    if (m_layoutChanged)
        m_layoutChanged(m_layout);
}

void Strip::renewPanels()
{
    discardPanels();
    makePanels();
}

void Strip::setLayoutChanged(std::function<void(Layout)> changed)
{
    m_layoutChanged = std::move(changed);
    if (m_layoutChanged)
        m_layoutChanged(m_layout);
}

bool Strip::holdsDrawing() const
{
    for (const auto& panel : panels()) {
        // A caption is a child of the panel, so a panel with a blank picture still counts when it
        // has one.
        if (!panel->isBlank() || panel->childByName(captionName))
            return true;
    }
    return false;
}

std::vector<std::shared_ptr<PanelCanvas>> Strip::panels() const
{
    if (m_layout == Layout::One)
        return { panel1 };
    return { panel2, panel3 };
}

void Strip::discardPanels()
{
    for (const auto& panel : panels())
        removeChild(panel.get());
    panel1.reset();
    panel2.reset();
    panel3.reset();
}

void Strip::makePanels()
{
    if (m_layout == Layout::One) {
        panel1 = make<FullPanel>(m_host);
        addPanel(panel1, QStringLiteral("panel1"), 0);
        PanelFocus::expectTurn(*panel1);
        return;
    }
    panel2 = make<HalfPanel>(m_host);
    panel3 = make<HalfPanel>(m_host);
    addPanel(panel2, QStringLiteral("panel2"), 0);
    // The right half ends where a wide panel would: with widths of 600 and 290 it starts at 310,
    // leaving a gap of 20.
    addPanel(panel3, QStringLiteral("panel3"), FullPanel::panelWidth - HalfPanel::panelWidth);
}

// Panels go under the tool bar, which a focused panel must not cover.
void Strip::addPanel(const std::shared_ptr<PanelCanvas>& panel, const QString& name, double x)
{
    panel->setName(name);
    panel->setPosition(x, 0);
    addChildAt(panel, childIndex(buttons.get()));
}

} // namespace ink
