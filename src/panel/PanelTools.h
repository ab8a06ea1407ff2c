#pragma once

#include "panel/PanelTool.h"
#include "panel/ToolId.h"

#include <array>
#include <memory>
#include <vector>

namespace ink {

class PanelCanvas;
class PanelHost;

// The tools of one panel, made from the tool table in the order of ToolId: one tool per row, or
// one that serves two rows (the brush is also the eraser). Made once the panel is complete, so that
// a tool's handlers on the panel come after the panel's own.
class PanelTools {
public:
    PanelTools(PanelCanvas& panel, PanelHost& host);
    ~PanelTools();

    PanelTool& tool(ToolId id) const { return *m_byId[std::size_t(id)]; }

    // For the table's rows: a new tool of that class for this panel, owned here.
    template <class Tool> Tool& own()
    {
        auto made = std::make_unique<Tool>(m_panel, m_host);
        Tool& tool = *made;
        m_owned.push_back(std::move(made));
        return tool;
    }

    // Every tool but the chosen one lets go of the stage handlers of its gestures; null: every tool.
    void standDownAllBut(const PanelTool* chosen);
    // The chosen tool is activated, every other one deactivated.
    void activate(ToolId chosen);
    void deactivateAll();
    // A drawing tool's commit ended the gesture: every tool ends what it has under way.
    void endGestures();
    void beforeControl(const Node& pressed);

private:
    PanelCanvas& m_panel;
    PanelHost& m_host;
    std::vector<std::unique_ptr<PanelTool>> m_owned; // each tool once, in the order made
    std::array<PanelTool*, toolCount> m_byId {};
};

} // namespace ink
