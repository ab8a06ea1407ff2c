#include "panel/PanelCanvas.h"

#include "captions/CaptionName.h"
#include "display/Graphics.h"
#include "display/Picture.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "panel/PanelHost.h"
#include "panel/PanelTools.h"

#include <algorithm>

namespace ink {

namespace {

// The frame's line is 4 units wide along the panel's edge, its outer corners rounded by 5 units: a
// rectangle 1 unit inside the edge with corners of 4 runs within the line all round, and so does a
// square-cornered one 1.5 units inside it (its corners lie 4.95 units from the arcs' centres).
constexpr double pictureInset = 1;
constexpr double pictureRadius = 4;
constexpr double strokeInset = 1.5;

} // namespace

PanelCanvas::PanelCanvas(PanelHost& host, PanelKind kind, const QSizeF& size, double focusScale,
    const QString& frameName, const QString& frameArt)
    : m_host(host)
    , m_kind(kind)
    , m_size(size)
    , m_focusScale(focusScale)
{
    // Whole pixels, the fraction dropped: a 245.07-unit panel gets a 490-pixel raster.
    canvasBitmap
        = Raster::create(int(size.width() * scale), int(size.height() * scale), Transparency::Opaque);
    canvasBitmapSprite = make<Picture>(canvasBitmap, Smoothing::On);
    canvasBitmapSprite->setName(QStringLiteral("canvasBitmapSprite"));
    canvasBitmapSprite->setScale(1.0 / scale);
    canvasBitmapSprite->setClipPath(QTransform::fromScale(scale, scale).map(pictureClip()));
    addChild(canvasBitmapSprite);

    canvas = make<Graphics>();
    canvas->setName(QStringLiteral("shape"));
    canvas->setClipPath(strokeClip());
    // The canvas's mark test asks the layer before it draws it (endGestures), so the scratch place
    // need only keep up until the stroke shows a mark there.
    canvas->prepareMarkTestFor(QTransform(), markArea(strokeClip()));
    canvas->prepareFor(QTransform::fromScale(scale, scale), pictureSize());
    addChild(canvas);

    frame = make<SvgArt>(frameArt, size);
    frame->setName(frameName);
    frame->setMouseEnabled(false);
    frame->setMouseChildren(false);
    addChild(frame);

    m_press = addEventListener(EventType::PointerDown, [this](Event& press) { canvasMouseDown(press); });

    selection = make<Node>();
    selection->setName(QStringLiteral("selection"));
    ants = make<Graphics>();
    ants->setBlendMode(BlendMode::Invert);
    selection->addChild(ants);
    addChild(selection);

    // Last, so that the tools' handlers on the panel come after the press routing.
    m_tools = std::make_unique<PanelTools>(*this, m_host);
}

// Defined here, where the tool types are complete, as their unique_ptrs need. Members go in
// reverse order, so the tools are destroyed while the layers still exist.
PanelCanvas::~PanelCanvas() = default;

PanelTool& PanelCanvas::tool(ToolId id) const
{
    return m_tools->tool(id);
}

QPainterPath PanelCanvas::pictureClip() const
{
    QPainterPath clip;
    clip.addRoundedRect(
        QRectF(QPointF(0, 0), m_size).adjusted(pictureInset, pictureInset, -pictureInset, -pictureInset),
        pictureRadius, pictureRadius);
    return clip;
}

QPainterPath PanelCanvas::strokeClip() const
{
    QPainterPath clip;
    clip.addRect(
        QRectF(QPointF(0, 0), m_size).adjusted(strokeInset, strokeInset, -strokeInset, -strokeInset));
    return clip;
}

bool PanelCanvas::isBlank() const
{
    // The mask leaves alpha out, and empty bounds mean that no pixel differs from white. A stroke
    // still on the live layer is not seen here.
    return canvasBitmap->colorBounds(0xFFFFFF, 0xFFFFFF, ColorMatch::Differs).isEmpty();
}

std::vector<NodePtr> PanelCanvas::captions() const
{
    // The result is a list of its own, so a caller may remove captions from the panel while
    // walking it.
    std::vector<NodePtr> found;
    for (const NodePtr& child : children()) {
        if (child->name() == captionName)
            found.push_back(child);
    }
    return found;
}

std::shared_ptr<Caption> PanelCanvas::addCaption(double boxWidth, std::optional<QSizeF> dragBase)
{
    auto caption = make<Caption>(boxWidth, dragBase, m_host, m_host.stage());
    addChild(caption);
    return caption;
}

void PanelCanvas::restoreCaptions(const std::vector<Caption::Stored>& stored)
{
    for (const Caption::Stored& each : stored) {
        const auto caption = addCaption(Caption::storedBoxWidth, std::nullopt);
        // The top byte is dropped, so 0xFF336699 becomes 0x336699 and the signed value cannot turn
        // negative.
        caption->setColor(std::int32_t(each.color & 0xFFFFFF));
        caption->setText(each.text);
        caption->setPosition(each.x, each.y);
        Caption::setInput(*caption, CaptionInput::Refused);
    }
}

void PanelCanvas::setCaptionInput(CaptionInput input)
{
    for (const NodePtr& caption : captions())
        Caption::setInput(*caption, input);
}

void PanelCanvas::stopCaptionDrags()
{
    // The panel does not record which caption is being dragged, so the stage is asked for each
    // one.
    for (const NodePtr& caption : captions())
        m_host.stage().stopDrag(caption.get());
}

void PanelCanvas::canvasMouseDown(Event& press)
{
    const std::optional<ToolId> active = m_host.activeTool(*this);
    if (!active)
        return;
    PanelTool& chosen = tool(*active);
    m_pressClosedMenu = m_host.closeOpenMenu();
    if (m_pressClosedMenu) {
        m_tools->standDownAllBut(nullptr);
        return;
    }
    m_tools->standDownAllBut(&chosen);
    chosen.press(press);
}

void PanelCanvas::allMouseUp()
{
    const std::optional<ToolId> active = m_host.activeTool(*this);
    if (!active)
        return;
    // commit() stands on the left of the && so that it runs even when no snapshot is due; with the
    // operands swapped, a gesture could end uncommitted.
    if (tool(*active).commit() == PanelTool::Marked::Yes && clipboardCopy) {
        m_host.addToclipboard(); // after the commit: the snapshot holds it
        clipboardCopy = false;
    }
    m_host.toolCommitted(*active);
}

void PanelCanvas::activateTool(ToolId chosen)
{
    m_tools->activate(chosen);
}

void PanelCanvas::deactivateTools()
{
    m_tools->deactivateAll();
}

void PanelCanvas::beforeControl(const Node& pressed)
{
    m_tools->beforeControl(pressed);
}

PanelTool::Marked PanelCanvas::endGestures()
{
    // The mark test only matters while a snapshot is due, so the layer is tested only then.
    const bool marked = clipboardCopy
        && (canvas->knownToMark(QTransform(), markArea(canvas->clipPath())) || layerMarksScratch(*canvas));
    m_tools->endGestures();
    return marked ? PanelTool::Marked::Yes : PanelTool::Marked::No;
}

// The layer is drawn unscaled into a transparent raster of the picture's size, so a mark counts
// when it lies between (0, 0) and twice the panel's size in panel units. The raster stops where the
// layer's clip does: the pixels beyond it stay transparent whatever the layer holds.
bool PanelCanvas::layerMarksScratch(const Node& layer) const
{
    const QSize area = markArea(layer.clipPath());
    const RasterPtr scratch = Raster::create(area.width(), area.height(), Transparency::WithAlpha, 0);
    scratch->draw(layer, QTransform(), Smoothing::On);
    return !scratch->colorBounds(0xFFFFFFFF, 0, ColorMatch::Differs).isEmpty();
}

QSize PanelCanvas::markArea(const QPainterPath& clip) const
{
    const QSize picture = pictureSize();
    if (clip.isEmpty())
        return picture;
    const QRect reach = clip.boundingRect().toAlignedRect();
    return QSize(std::clamp(reach.right() + 1, 0, picture.width()),
        std::clamp(reach.bottom() + 1, 0, picture.height()));
}

// The two places a gesture's end draws a layer into: the mark test's scratch raster, unscaled, and
// the picture at its scale. Kept in step while the stroke is shown, they make the release cost
// what the last frame drew, not the whole stroke. The layers committed are cut to the strokes'
// clip, which the scratch raster stops at.
void PanelCanvas::prepareCommitOf(Graphics& layer, const QTransform& toPanel) const
{
    layer.prepareFor(toPanel, markArea(strokeClip()));
    layer.prepareFor(toPanel * QTransform::fromScale(scale, scale), pictureSize());
}

QSize PanelCanvas::pictureSize() const
{
    return QSize(canvasBitmap->width(), canvasBitmap->height());
}

void PanelCanvas::commitCanvas()
{
    commitLayer(*canvas);
}

void PanelCanvas::commitLayer(const Node& layer)
{
    // A point at (10, 20) in panel units lands on raster pixel (20, 40).
    canvasBitmap->draw(layer, QTransform::fromScale(scale, scale), Smoothing::On);
}

} // namespace ink
