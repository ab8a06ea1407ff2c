#pragma once

#include "panel/PanelHost.h"

namespace ink {

class EditorRoot;

// What the panels ask of their editor, answered from its state, its screen and its services.
class EditorPanelHost : public PanelHost {
public:
    explicit EditorPanelHost(EditorRoot& editor);

    std::optional<ToolId> activeTool(const PanelCanvas& panel) const override;
    std::uint32_t colorIs() const override;
    bool pageMode() const override;
    bool brush() const override;
    bool closeGaps() const override;
    void toolCommitted(ToolId tool) override;
    void addToclipboard() override;
    bool closeOpenMenu() override;
    double random() override;
    Stage& stage() override;

private:
    EditorRoot& m_editor;
};

} // namespace ink
