#pragma once

#include "display/Node.h"
#include "display/Raster.h"
#include "panel/PanelBrush.h"
#include "panel/PanelMarker.h"
#include "panel/PanelSelection.h"
#include "smooth/Canvas.h"

#include <QSizeF>
#include <QString>
#include <limits>
#include <memory>

namespace ink {

class EditorRoot;
class Graphics;
class Picture;
class SvgArt;

enum class PanelKind { Full, Half };

// What the two panel kinds share: the panel's picture and the placement that focusing keeps.
//
// Positions are in panel units: the panel's own coordinates, untouched by the scale and rotation it
// has on screen. The picture canvasBitmap holds `scale` raster pixels per panel unit and is shown at
// half size under the frame drawing, which never takes the pointer.
class PanelCanvas : public Node {
public:
    static constexpr int scale = 2;

    PanelKind panelKind() const { return m_kind; }
    QSizeF panelSize() const { return m_size; }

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

    // The brush and the eraser, the marker and the selection.
    PanelBrush brushTool { *this };
    PanelMarker markerTool { *this };
    PanelSelection selectionTool { *this };
    // A press may have changed the picture: the next commit that meets a drawn mark (or the bucket)
    // takes a history snapshot. Only a snapshot clears it.
    bool clipboardCopy = false;
    // The pencil's strokes, in panel units. The editor puts its container on top of the panel while
    // the pencil is the active tool; a commit with the pencil or a drawing tool empties it.
    Canvas pencilCanvas;

    // The press on the panel, routed by the active tool; presses on the panel's children reach it
    // after their own handlers.
    void canvasMouseDown(Event& press);
    // The end of a gesture: whatever is pending goes into canvasBitmap, and lastBrush records the
    // active tool. Safe at any time.
    void allMouseUp();
    // Draws the live layer into canvasBitmap at `scale`, smoothed, over the present pixels.
    void commitCanvas();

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
    PanelCanvas(EditorRoot& editor, PanelKind kind, const QSizeF& size, const QString& frameName,
        const QString& frameArt);

private:
    // Draws a layer in panel units into canvasBitmap at `scale`, smoothed, over the present pixels.
    void commitLayer(const Node& layer);
    // Whether the layer leaves any mark inside the raster's area when drawn unscaled: what the
    // snapshot test of a commit looks for.
    bool layerMarksScratch(const Node& layer) const;

    EditorRoot& m_editor;
    PanelKind m_kind;
    QSizeF m_size;
};

} // namespace ink
