#include "panel/Caption.h"

#include "captions/CaptionName.h"
#include "display/Stage.h"
#include "panel/PanelHost.h"

namespace ink {

namespace {

constexpr double dragTop = -12;

} // namespace

Caption::Caption(double boxWidth, std::optional<QSizeF> dragBase, PanelHost& host, Stage& stage)
    : ArabicTextBox(QStringLiteral(" "), boxWidth)
    , m_dragBase(dragBase)
    , m_host(host)
    , m_stage(stage)
{
    setName(captionName);
    m_press = addEventListener(EventType::PointerDown, [this](Event&) {
        if (!m_host.pageMode())
            startDrag();
    });
    m_release = addEventListener(EventType::PointerUp, [this](Event&) {
        if (!m_host.pageMode())
            stopDrag();
    });
}

// A rectangle of negative width or height pins the origin to its left or top edge (the stage's drag
// keeps a position within max(left, right) and max(top, bottom)).
std::optional<QRectF> Caption::dragBounds() const
{
    if (!m_dragBase)
        return std::nullopt;
    const QRectF box = bounds(parent());
    const double w = box.width();
    const double h = box.height();
    return QRectF(w / 2, dragTop, m_dragBase->width() - w, m_dragBase->height() - h);
}

void Caption::setInput(Node& caption, CaptionInput input)
{
    const bool accepted = input == CaptionInput::Accepted;
    caption.setMouseEnabled(accepted);
    caption.setMouseChildren(accepted);
}

void Caption::startDrag()
{
    m_stage.startDrag(sharedFromThis(), dragBounds());
}

void Caption::stopDrag()
{
    m_stage.stopDrag(this);
}

} // namespace ink
