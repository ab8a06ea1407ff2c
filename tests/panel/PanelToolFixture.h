#pragma once

#include "PanelFixture.h"

namespace ink {

// The panels' tools driven on the stage, with the steps the tools' tests share.
class PanelToolFixture : public PanelFixture {
protected:
    static constexpr QRgb white = 0xFFFFFFFF;

    static Strip& stripOf(const PanelCanvas& panel) { return *static_cast<Strip*>(panel.parent()); }

    void returnToPage(const PanelCanvas& panel)
    {
        tap(*stripOf(panel).buttons->goPageButton);
        clock.advance(PanelFocus::durationMs);
    }

    // Chooses the tool on the panel, then goes back to the page with it active.
    void chooseInPageMode(const PanelCanvas& panel, const QString& tool)
    {
        focus(panel);
        choose(tool);
        returnToPage(panel);
    }

    void release(const PanelCanvas& panel, const QPointF& at) { stage->pointerUp(panel.localToGlobal(at)); }
};

} // namespace ink
