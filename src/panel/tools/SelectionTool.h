#pragma once

#include "display/Event.h"
#include "display/Raster.h"
#include "display/Subscription.h"
#include "panel/PanelTool.h"

namespace ink {

class PanelCanvas;
class PanelHost;
class Stage;

// The rectangular selection of one panel. Its handlers are stage handlers, registered by the
// press routing, so they hear every press, move and release of the screen: a press off the
// selection layer drops a lifted block and starts a rectangle there, a move draws the outline, the
// release lifts the rectangle's pixels out of canvasBitmap into a picture on the layer, and a
// press on the layer drags it. Positions are in panel units; the layer's origin is where the
// rectangle was started.
class SelectionTool : public PanelTool {
public:
    SelectionTool(PanelCanvas& panel, PanelHost& host);

    void press(Event&) override { registerHandlers(); }
    Marked commit() override { return Marked::No; }
    void standDown() override { unregisterHandlers(); }
    // Another tool was chosen, or the panel left: a lifted block goes into the picture.
    void deactivate() override { dropLifted(); }
    // So that an undo, a copy or a save finds a lifted block where it is shown, it goes into the
    // picture first; a press on the selection layer itself drags it instead.
    void beforeControl(const Node& pressed) override;

    bool drawSelection() const { return m_drawSelection; }
    // The lifted block, or null.
    const RasterPtr& selectionContent() const { return m_selectionContent; }

    // On the stage: pointer-down to selectionDown, move to selectionMove, up to selectionUp. Registered
    // while a press is on its way, selectionDown receives that press.
    void registerHandlers();
    void unregisterHandlers();

    void selectionDown(Event& press);
    void selectionMove(Event& move);
    void selectionUp(Event& release);

    // What a press anywhere else does to a lifted block, for the ways of leaving the tool that are
    // no press (a key, the end of a focus): the block lands in the picture where it is shown and the
    // outline goes. A rectangle being drawn is given up.
    void dropLifted();
    // Draws the lifted block, if there is one, into a picture of the panel's size where it is shown:
    // the picture as the user sees it.
    void drawLiftedInto(Raster& picture) const;

private:
    QPointF pointerIn(const Event& event) const;
    QRectF layerBounds() const;
    QRectF shownArea() const;
    void drop();
    void lift();

    PanelCanvas& m_panel;
    Stage& m_stage;
    bool m_drawSelection = false;
    RasterPtr m_selectionContent;
    Subscription m_down;
    Subscription m_move;
    Subscription m_up;
};

} // namespace ink
