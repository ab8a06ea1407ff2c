/*
 * Builds a panel's tools from the table and passes calls on to them in the order made, walking the
 * owned list so that a tool serving two ids is called once.
 */
#include "panel/PanelTools.h"

#include "panel/tools/ToolTable.h"

namespace ink {

PanelTools::PanelTools(PanelCanvas& panel, PanelHost& host)
    : m_panel(panel)
    , m_host(host)
{
    // A new tool joins m_owned through own(); m_byId only points at it and frees nothing.
    for (const ToolId id : allTools)
        m_byId[std::size_t(id)] = &toolRow(id).make(*this);
}

// The last made goes first, as members go.
PanelTools::~PanelTools()
{
    while (!m_owned.empty())
        m_owned.pop_back();
}

void PanelTools::standDownAllBut(const PanelTool* chosen)
{
    for (const auto& each : m_owned) {
        if (each.get() != chosen)
            each->standDown();
    }
}

void PanelTools::activate(ToolId chosen)
{
    PanelTool& active = tool(chosen);
    // The others are deactivated before the chosen tool is activated; comparing tools, not ids,
    // spares one that serves both.
    for (const auto& each : m_owned) {
        if (each.get() != &active)
            each->deactivate();
    }
    active.activate();
}

void PanelTools::deactivateAll()
{
    for (const auto& each : m_owned)
        each->deactivate();
}

void PanelTools::beforeControl(const Node& pressed)
{
    for (const auto& each : m_owned)
        each->beforeControl(pressed);
}

void PanelTools::endGestures()
{
    for (const auto& each : m_owned)
        each->endGesture();
}

} // namespace ink
