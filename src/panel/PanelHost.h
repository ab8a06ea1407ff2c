#pragma once

#include "panel/ToolId.h"

#include <cstdint>
#include <optional>

namespace ink {

class PanelCanvas;
class Stage;

// What a panel needs from the editor that shows it. The editor outlives its panels.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    // The active tool of the strip that shows the panel; none once the panel has left the page.
    virtual std::optional<ToolId> activeTool(const PanelCanvas& panel) const = 0;
    // The drawing colour, 0xRRGGBB.
    virtual std::uint32_t colorIs() const = 0;
    // True while the whole page is shown, false while a panel is focused.
    virtual bool pageMode() const = 0;
    // False while the eraser is the active tool.
    virtual bool brush() const = 0;
    // Whether the bucket keeps its fills from escaping through small gaps between lines.
    virtual bool closeGaps() const = 0;
    // A commit of the focused panel's tool ended a gesture: the tool goes into lastBrush.
    virtual void toolCommitted(ToolId tool) = 0;
    // Takes a history snapshot of the focused panel.
    virtual void addToclipboard() = 0;
    // Closes the menu that lies open over the focused panel; false when none was open.
    virtual bool closeOpenMenu() = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual Stage& stage() = 0;
};

} // namespace ink
