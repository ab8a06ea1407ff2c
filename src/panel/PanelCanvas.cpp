#include "panel/PanelCanvas.h"

#include "display/Picture.h"
#include "display/SvgArt.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

namespace ink {

PanelCanvas::PanelCanvas(
    PanelKind kind, const QSizeF& size, const QString& frameName, const QString& frameArt)
    : m_kind(kind)
    , m_size(size)
{
    // Whole pixels, the fraction dropped: a 245.07-unit panel gets a 490-pixel raster.
    canvasBitmap
        = Raster::create(int(size.width() * scale), int(size.height() * scale), Transparency::Opaque);
    canvasBitmapSprite = make<Picture>(canvasBitmap, Smoothing::On);
    canvasBitmapSprite->setName(QStringLiteral("canvasBitmapSprite"));
    canvasBitmapSprite->setScale(1.0 / scale);
    addChild(canvasBitmapSprite);

    frame = make<SvgArt>(frameArt, size);
    frame->setName(frameName);
    frame->setMouseEnabled(false);
    frame->setMouseChildren(false);
    addChild(frame);
}

void PanelCanvas::allMouseUp()
{
    // A discarded panel belongs to no strip and commits nothing.
    const auto* strip = dynamic_cast<const Strip*>(parent());
    auto* editor = strip ? dynamic_cast<EditorRoot*>(strip->parent()) : nullptr;
    if (editor)
        editor->lastBrush = strip->buttons->activeTool();
}

} // namespace ink
