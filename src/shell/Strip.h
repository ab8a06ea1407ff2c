#pragma once

#include "display/Node.h"
#include "shell/ToolBar.h"

#include <functional>
#include <memory>
#include <vector>

namespace ink {

class FullPanel;
class HalfPanel;
class PanelCanvas;
class PanelHost;

// One of the page's three strips: one wide panel (layout 1) or two half panels side by side
// (layout 2), and the strip's tool bar, which is the same object in both layouts. Only the panels
// of the current layout exist. The strip's origin is the top-left corner of its panels.
class Strip : public Node {
public:
    enum class Layout { One = 1, Two = 2 };

    // The host and what the tool bar acts on outlive the strip.
    Strip(PanelHost& host, ToolBar::Editor bar, const QString& name, Layout layout);

    Layout layout() const { return m_layout; }
    // Nothing happens for the current layout. Otherwise the present panels are discarded with
    // everything on them and the new layout's panels are made, white; the tool bar stays.
    void setLayout(Layout layout);
    // The present panels are discarded with everything on them and fresh white ones of the same
    // layout are made; the tool bar stays.
    void renewPanels();
    // Told after every change of layout, and once at once when set.
    void setLayoutChanged(std::function<void(Layout)> changed);
    // Whether a panel of the current layout holds a non-white pixel or a caption.
    bool holdsDrawing() const;

    // The panels of the current layout, left to right.
    std::vector<std::shared_ptr<PanelCanvas>> panels() const;

    std::shared_ptr<ToolBar> buttons;
    std::shared_ptr<FullPanel> panel1; // layout 1
    std::shared_ptr<HalfPanel> panel2; // layout 2, left
    std::shared_ptr<HalfPanel> panel3; // layout 2, right

private:
    void discardPanels();
    void makePanels();
    void addPanel(const std::shared_ptr<PanelCanvas>& panel, const QString& name, double x);

    PanelHost& m_host;
    Layout m_layout;
    std::function<void(Layout)> m_layoutChanged;
};

} // namespace ink
