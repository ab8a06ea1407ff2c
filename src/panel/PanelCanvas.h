#pragma once

#include "display/Node.h"
#include "display/Raster.h"
#include "display/Subscription.h"
#include "panel/Caption.h"
#include "panel/PanelTool.h"
#include "panel/ToolId.h"

#include <QSizeF>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace ink {

class Graphics;
class PanelHost;
class PanelTools;
class Picture;
class SvgArt;

enum class PanelKind { Full, Half };

// What the two panel kinds share: the panel's picture, its tools and the placement that focusing
// keeps.
//
// Positions are in panel units: the panel's own coordinates, untouched by the scale and rotation it
// has on screen. The picture canvasBitmap holds `scale` raster pixels per panel unit and is shown at
// half size under the frame drawing, which never takes the pointer.
class PanelCanvas : public Node {
public:
    static constexpr int scale = 2;

    ~PanelCanvas() override;

    PanelKind panelKind() const { return m_kind; }
    QSizeF panelSize() const { return m_size; }
    // The scale the focus gives the panel, which is also its smallest zoom.
    double focusScale() const { return m_focusScale; }

    // The panel's picture, white at creation, and the picture node that shows it.
    RasterPtr canvasBitmap;
    std::shared_ptr<Picture> canvasBitmapSprite;
    // The live layer "shape": brush, eraser and marker strokes, in panel units, until committed.
    std::shared_ptr<Graphics> canvas;
    // panelFrame in a FullPanel, halfPanelFrame in a HalfPanel.
    std::shared_ptr<SvgArt> frame;
    // The selection layer "selection", on top of the frame, and its outline, which inverts what lies
    // beneath it.
    NodePtr selection;
    std::shared_ptr<Graphics> ants;
    // A press may have changed the picture: the next commit that meets a drawn mark (or the bucket)
    // takes a history snapshot. Only a snapshot clears it.
    bool clipboardCopy = false;

    // The panel's tool for the id, which the tool table made; one tool may serve two ids.
    PanelTool& tool(ToolId id) const;
    // The same, as the class the table made it of.
    template <class Tool> Tool& tool(ToolId id) const { return dynamic_cast<Tool&>(tool(id)); }

    // The press on the panel, routed to the active tool; presses on the panel's children reach it
    // after their own handlers. A press that closes an open menu is only that: no tool acts on it.
    void canvasMouseDown(Event& press);
    // Whether the press under way closed a menu, so that no tool acts on it.
    bool pressClosedMenu() const { return m_pressClosedMenu; }
    // The end of a gesture: whatever is pending goes into canvasBitmap, and lastBrush records the
    // active tool. Safe at any time.
    void allMouseUp();
    // The tool was chosen for the focused panel: it is activated, every other tool deactivated.
    void activateTool(ToolId chosen);
    // The panel returns to the page: no tool stays active on it.
    void deactivateTools();
    // While the panel is focused, the editor is about to act on a press on that node (or on a key
    // standing for one): every tool hears of it first (PanelTool::beforeControl).
    void beforeControl(const Node& pressed);

    // What the tools share. Draws the live layer into canvasBitmap at `scale`, smoothed, over the
    // present pixels.
    void commitCanvas();
    // Draws a layer in panel units into canvasBitmap at `scale`, smoothed, over the present pixels.
    void commitLayer(const Node& layer);
    // Keeps the layer's pieces rasterized, while it is shown, for the places the commit draws it
    // into; toPanel maps the layer into the node that is committed.
    void prepareCommitOf(Graphics& layer, const QTransform& toPanel) const;
    QSize pictureSize() const; // the picture's, in pixels
    // Whether the layer leaves any mark inside the raster's area when drawn unscaled: what the
    // snapshot test of a commit looks for.
    bool layerMarksScratch(const Node& layer) const;
    // The commit of the tools that draw on the live layer: every tool ends its gesture
    // (PanelTool::endGesture). Yes when the live layer held a mark that a snapshot is due for.
    PanelTool::Marked endGestures();

    // Whether the picture holds only white pixels; captions do not count.
    bool isBlank() const;
    // The captions, known by their name, bottom-most first.
    std::vector<NodePtr> captions() const;
    // A new caption with its box width, bounded to the drag base or free, on top of the panel.
    std::shared_ptr<Caption> addCaption(double boxWidth, std::optional<QSizeF> dragBase);
    // Makes stored captions again, in their order, on top: free to drag and, since a reopened comic
    // shows the whole page, not taking the pointer.
    void restoreCaptions(const std::vector<Caption::Stored>& stored);
    // Captions take the pointer only while their panel is focused; on the page a press on one
    // reaches the panel.
    void setCaptionInput(CaptionInput input);
    void stopCaptionDrags();

    // What the panel's picture is cut to, in panel units: a rounded rectangle whose edge runs under
    // the frame's line, so the picture's square corners do not show beyond the frame.
    QPainterPath pictureClip() const;
    // What live strokes are cut to: a plain rectangle, which the painter cuts to fastest, whose edge
    // and corners still lie under the frame's line, so a stroke that runs off the panel stops there.
    QPainterPath strokeClip() const;

    // Kept by the focus, in the strip's coordinates: the page placement (position and drawn size)
    // and the focused position. Not a number until the panel is first focused.
    static constexpr double unset = std::numeric_limits<double>::quiet_NaN();
    double oX = unset;
    double oY = unset;
    double oWidth = unset;
    double oHeight = unset;
    double zX = unset;
    double zY = unset;

protected:
    PanelCanvas(PanelHost& host, PanelKind kind, const QSizeF& size, double focusScale,
        const QString& frameName, const QString& frameArt);

private:
    // The mark test's raster for a layer with that clip.
    QSize markArea(const QPainterPath& clip) const;

    PanelHost& m_host;
    PanelKind m_kind;
    QSizeF m_size;
    double m_focusScale;
    Subscription m_press;
    bool m_pressClosedMenu = false;
    std::unique_ptr<PanelTools> m_tools;
};

} // namespace ink
