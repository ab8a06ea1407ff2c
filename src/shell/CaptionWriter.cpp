/*
 * Turns what is typed into a tool bar's text field into a caption on a panel. A press on the field
 * makes an empty caption and stores it as lastArabicTextBox; from then on the field's Change
 * events copy its text there. A field is tied once and feeds whichever caption is current, so no
 * listener belongs to a single caption. Focus decides whether the caret shows, and it is refreshed
 * on presses, changes and stage frames.
 */
#include "shell/CaptionWriter.h"

#include "display/Stage.h"
#include "display/SvgArt.h"
#include "display/TextField.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorScreen.h"
#include "shell/MenuCloser.h"
#include "shell/ToolBar.h"

namespace ink {

namespace {

// The caption starts this far across the panel, in the panel's own units whatever its turn and
// scale: W / 4 / (S / 1.9) for a half panel and twice that for the wide one.
constexpr double scaleDivisor = 1.9;

double captionX(const PanelCanvas& panel)
{
    // A half panel 400 wide at scale 1.9 gives 0.25 * 400 / 1 = 100, and at scale 3.8 it gives 50.
    // The scale must not be zero.
    const double share = panel.panelKind() == PanelKind::Full ? 0.5 : 0.25;
    return share * panel.width() / (panel.scaleX() / scaleDivisor);
}

} // namespace

CaptionWriter::CaptionWriter(EditorHooks& hooks, MenuCloser& menus, const EditorScreen& screen, Stage& stage)
    : m_hooks(hooks)
    , m_menus(menus)
    , m_screen(screen)
    , m_stage(stage)
{
    m_press = stage.addEventListener(EventType::PointerDown, [this](Event& press) { leaveField(press); });
    // Cursor moves that leave the text alone have no listener of their own here; the frame handler
    // picks them up.
    m_frame = stage.addFrameHandler([this] { showCaret(); });
}

void CaptionWriter::connectRows(ClickDispatcher& dispatcher)
{
    dispatcher.connect(ClickRow::CaptionField, [this](const NodePtr& pressed) {
        const auto field = std::dynamic_pointer_cast<TextField>(pressed);
        // The copied pointer keeps the panel alive while the menus close and the caption is added.
        const std::shared_ptr<PanelCanvas> panel = m_hooks.state().panelIs;
        if (!field || !panel)
            return;
        m_menus.hideAllMenu();
        addText(*panel, *field);
    });
    m_hooks.connectRelease(
        EditorHooks::ReleaseStep::StopDragStickers, [](PanelCanvas& focused) { focused.stopCaptionDrags(); });
}

// A panel full of captions takes no more; the field then types into none.
void CaptionWriter::addText(PanelCanvas& panel, TextField& field)
{
    if (panel.captions().size() >= Caption::maxPerPanel)
        return;
    field.setAlpha(0);
    if (ToolBar* bar = m_screen.toolBarOf(m_hooks.state().panelIs.get()))
        bar->captionFieldFace->setVisible(false);
    const EditorScreen& screen = m_screen;
    const Strip* strip = screen.stripOf(panel);
    // Strip A gives a box of 200 and a drag base of 242, strip B 400 and 510, any other strip 400
    // and 242.
    const double width = strip == screen.stripA.get() ? stripABoxWidth : boxWidth;
    const double base = strip == screen.stripB.get() ? stripBDragWidth : dragWidth;
    const double x = captionX(panel);
    const auto caption = panel.addCaption(width, QSizeF(base, dragHeight));
    // Must be set before the field is emptied: should that raise Change on a field already tied,
    // the empty text goes to the new caption and does not wipe the previous one.
    m_hooks.state().lastArabicTextBox = caption;
    field.setText(QString());
    caption->setPosition(x, captionY);
    caption->setColor(std::int32_t(m_hooks.state().colorIs & 0xFFFFFF));
    tie(field);
    showCaret();
}

void CaptionWriter::tie(TextField& field)
{
    // A field pressed again is already tied, and a second listener would handle each change twice.
    if (m_tied.contains(&field))
        return;
    const TextField* tied = &field;
    m_tied[tied] = field.addEventListener(EventType::Change, [this, tied](Event&) { fieldChanged(*tied); });
}

void CaptionWriter::fieldChanged(const TextField& field)
{
    const std::shared_ptr<ArabicTextBox>& caption = m_hooks.state().lastArabicTextBox;
    if (caption && caption->text() != field.text())
        caption->setText(field.text());
    showCaret();
}

void CaptionWriter::leaveField(const Event& press)
{
    TextField* const focused = m_stage.focus();
    // Only a tied field loses the focus; a text field that feeds no caption keeps it.
    if (focused && m_tied.contains(focused) && press.target.get() != focused)
        m_stage.setFocus(nullptr);
    showCaret();
}

void CaptionWriter::showCaret()
{
    const TextField* const focused = m_stage.focus();
    const bool typing = focused && m_tied.contains(focused);
    const std::shared_ptr<ArabicTextBox>& caption = m_hooks.state().lastArabicTextBox;
    // The caret leaves the previous caption before the new one is remembered, or both would show
    // one. The weak pointer does not keep a removed caption alive.
    if (const auto shown = m_careted.lock(); shown && shown != caption)
        shown->setCaret(std::nullopt);
    m_careted = caption;
    if (caption)
        caption->setCaret(typing ? std::optional(focused->cursorPosition()) : std::nullopt);
}

} // namespace ink
