#pragma once

#include "panel/PanelHost.h"
#include "panel/ToolId.h"

#include <vector>

namespace ink {

// The editor as a panel sees it, set by the test: the active tool, the colour, page or focus mode,
// the bucket's close-gaps option; the commits and snapshots the panel reports are counted.
class FakePanelHost : public PanelHost {
public:
    explicit FakePanelHost(Stage& stage) // the stage outlives this
        : m_stage(stage)
    {
    }

    std::optional<ToolId> activeTool(const PanelCanvas&) const override { return tool; }
    std::uint32_t colorIs() const override { return colour; }
    bool pageMode() const override { return page; }
    bool brush() const override { return tool != ToolId::Eraser; }
    bool closeGaps() const override { return gaps; }
    void toolCommitted(ToolId committed) override { commits.push_back(committed); }
    void addToclipboard() override { ++snapshots; }
    bool closeOpenMenu() override { return false; }
    double random() override { return 0.5; }
    Stage& stage() override { return m_stage; }

    std::optional<ToolId> tool = ToolId::Brush;
    std::uint32_t colour = 0x000000;
    bool page = false;
    bool gaps = false;
    std::vector<ToolId> commits;
    int snapshots = 0;

private:
    Stage& m_stage;
};

} // namespace ink
