/*
 * Takes the editor from the splash to the editor screen and then routes stage input to the focused
 * panel and the click rows. start() sets a timer, startTheGame() swaps the screens, and
 * enterEditorScreen() builds the parts, resets the state, listens to the stage and runs the entry
 * steps. Presses go to the focused panel and then to the dispatcher; releases go to actions the
 * parts have connected. The parts share m_state and m_history, and m_state.panelIs, the focused
 * panel, decides much of what happens here.
 */
#include "shell/EditorRoot.h"

#include "community/CommunityGallery.h"
#include "display/Stage.h"
#include "display/Tween.h"
#include "editor/ComicLibrary.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "platform/KeyValueStore.h"
#include "platform/NativeServices.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/EditorAssembly.h"
#include "shell/EditorScreen.h"
#include "shell/HelpOverlay.h"
#include "shell/SplashScreen.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

#include <QJsonArray>

namespace ink {

const QString EditorRoot::storeName = QStringLiteral("DATA_STORAGE");
const QString EditorRoot::firstTimeUseKey = QStringLiteral("firstTimeUse");

// The tweener takes the stage from m_services, which the parameter has been moved into. Members
// are initialised in order of declaration, so m_services must be declared before m_tweener.
EditorRoot::EditorRoot(EditorServices services)
    : m_services(std::move(services))
    , m_tweener(std::make_unique<Tweener>(m_services.stage))
{
    setName(QStringLiteral("editor"));
}

EditorRoot::~EditorRoot()
{
    // The splash timer's callback holds this object, so it must not fire once the object is gone.
    m_services.stage.clock().clearTimeout(m_state.splashScreenUint);
}

void EditorRoot::start()
{
    // Rendering is always antialiased with smooth resampling, which is the high quality asked for
    // at start; there is no lower setting to leave.
    m_screen = Screen::Splash;
    m_splashScreen = make<SplashScreen>();
    addChild(m_splashScreen);
    m_splashScreen->animation->gotoAndPlay(1);

    // If random() gives 0.5, the splash stays for splashMs plus half of splashRandomMs.
    const double delay = splashMs + m_services.random() * splashRandomMs;
    m_state.splashScreenUint = m_services.stage.clock().setTimeout(delay, [this] { startTheGame(); });
}

// Clearing the timer first means that a call made before it fires leaves no second one pending.
// Once the editor screen is set, further calls return without building anything again.
void EditorRoot::startTheGame()
{
    m_services.stage.clock().clearTimeout(m_state.splashScreenUint);
    if (m_screen == Screen::Editor)
        return;
    removeChild(m_splashScreen.get());
    m_splashScreen.reset();
    m_screen = Screen::Editor;
    enterEditorScreen();
}

// The order matters. The panel focus and the assembly both take the editor screen, so it is made
// first. The stage is listened to only when the parts exist and the state is reset, so no press
// meets a half-built editor. The entry steps come last, since their actions are connected while
// the assembly is made.
void EditorRoot::enterEditorScreen()
{
    m_editorScreen
        = std::make_unique<EditorScreen>(*this, m_panelHost, ToolBar::Editor { *this, m_state, m_history });
    m_panelFocus = std::make_unique<PanelFocus>(
        PanelFocus::Editor { m_state, *m_editorScreen, *m_tweener, m_history, *this, m_panelHost });
    help = make<HelpOverlay>();
    placeOverlay(Overlay::Help, help);
    m_assembly = std::make_unique<EditorAssembly>(*this, *m_editorScreen);

    m_services.native.showBanner(m_services.adUnitId);

    m_state.pageMode = true;
    m_state.brush = true;
    m_state.colorIs = 0x000000;
    m_state.ready = true;
    m_history.clear();
    m_state.lastBrush = ToolId::Brush;

    registerStageHandlers();
    // The steps run in the order of their enum values, so reordering EntryStep changes the start.
    for (int step = 0; step < entryStepCount; ++step)
        runEntry(EntryStep(step));
}

// One action is kept for a step; connecting it again replaces the earlier one.
void EditorRoot::connectEntry(EntryStep step, std::function<void()> action)
{
    m_entrySteps[std::size_t(step)] = std::move(action);
}

void EditorRoot::runEntry(EntryStep step)
{
    if (const auto& action = m_entrySteps[std::size_t(step)])
        action();
}

// Keeps the overlays stacked by their enum values, whatever order they are placed in. If slots 0
// and 2 are filled and slot 1 is placed while slot 2 lies at child index 5, the new overlay goes
// in at 5 and slot 2 moves up to 6. With no higher slot filled it goes on top of all children.
void EditorRoot::placeOverlay(Overlay which, const NodePtr& overlay)
{
    removeChild(m_overlays[std::size_t(which)].get());
    m_overlays[std::size_t(which)] = overlay;
    // Counted after the slot's former overlay has been removed, as that can shift the children.
    int index = int(children().size());
    for (std::size_t above = std::size_t(which) + 1; above < m_overlays.size(); ++above) {
        if (m_overlays[above]) {
            index = childIndex(m_overlays[above].get());
            break;
        }
    }
    addChildAt(overlay, index);
}

// The release has two listeners because their conditions differ: committing needs a focused panel
// outside page mode, while stopping a sticker drag needs only a focused panel.
void EditorRoot::registerStageHandlers()
{
    Stage& stage = m_services.stage;
    m_stageHandlers = {
        stage.addEventListener(EventType::PointerDown, [this](Event& e) { stageClick(e); }),
        stage.addEventListener(EventType::PointerUp, [this](Event& e) { commitOnRelease(e); }),
        stage.addEventListener(EventType::PointerUp, [this](Event& e) { stopDragStickerStage(e); }),
    };
}

// A step other than CommitFocusedPanel is stored as the sticker action, so a new ReleaseStep value
// would need its own slot.
void EditorRoot::connectRelease(ReleaseStep step, std::function<void(PanelCanvas&)> action)
{
    (step == ReleaseStep::CommitFocusedPanel ? m_commitFocusedPanel : m_stopDragStickers) = std::move(action);
}

// Presses inside the help overlay or the main menu are their own: their drawings are no editor
// controls.
void EditorRoot::stageClick(Event& press)
{
    const Node* pressed = press.target.get();
    if ((help && help->contains(pressed)) || (m_assembly && m_assembly->mainMenu().contains(pressed)))
        return;
    dispatchPress(press.target);
}

// The panel hears of the press before the control acts on it. Key shortcuts call this directly and
// so pass by the overlay test in stageClick(). The node must not be null, as it is dereferenced
// when a panel is focused.
void EditorRoot::dispatchPress(const NodePtr& pressed)
{
    if (m_state.panelIs)
        m_state.panelIs->beforeControl(*pressed);
    m_dispatcher.dispatch(pressed);
}

void EditorRoot::commitOnRelease(Event&)
{
    if (!m_state.pageMode && m_state.panelIs && m_commitFocusedPanel)
        m_commitFocusedPanel(*m_state.panelIs);
}

void EditorRoot::stopDragStickerStage(Event&)
{
    if (m_state.panelIs && m_stopDragStickers)
        m_stopDragStickers(*m_state.panelIs);
}

void EditorRoot::hideAllPanel(Visibility show)
{
    m_editorScreen->showPage(show);
}

// This accessor and those below it down to workPage() dereference m_assembly without a test. They
// may be called only after the assembly's constructor has returned.
ComicLibrary& EditorRoot::comicLibrary() const
{
    return m_assembly->comicLibrary();
}

GalleryPanel& EditorRoot::galleryPanel() const
{
    return m_assembly->galleryPanel();
}

GallerySave& EditorRoot::gallerySave() const
{
    return m_assembly->gallerySave();
}

PageClearer& EditorRoot::pageClearer() const
{
    return m_assembly->pageClearer();
}

MainMenu& EditorRoot::mainMenu() const
{
    return m_assembly->mainMenu();
}

Submit& EditorRoot::submit() const
{
    return m_assembly->submit();
}

CommunityGallery& EditorRoot::communityGallery() const
{
    return m_assembly->communityGallery();
}

WorkPageKeeper& EditorRoot::workPage() const
{
    return m_assembly->workPage();
}

// Null before the editor screen is made; callers test the result.
ToolBar* EditorRoot::focusedToolBar() const
{
    return m_editorScreen ? m_editorScreen->toolBarOf(m_state.panelIs.get()) : nullptr;
}

// The menu named by except is left as it is, which lets a menu close the others and then toggle
// itself. Without a focused panel nothing happens.
void EditorRoot::hideAllMenu(Menu except)
{
    if (!m_state.panelIs)
        return;
    // The panel's pointer work is ended before the menus change, even if no tool bar is found.
    m_state.panelIs->allMouseUp();
    ToolBar* const bar = focusedToolBar();
    if (!bar)
        return;
    if (except != Menu::Buttons)
        bar->buttonsList->hideButtonsList(Visibility::Hidden, bar->activeTool());
    if (except != Menu::Colors)
        bar->colorPlate->close();
    if (except != Menu::Edit)
        bar->mList->close();
}

void EditorRoot::addToclipboard()
{
    // Without a focused panel nothing is recorded. A focused panel must have its canvasBitmap,
    // which is dereferenced here.
    if (m_state.panelIs)
        m_history.addToclipboard(*m_state.panelIs->canvasBitmap);
}

// Only the exact text "true" means the help has been shown; anything else, a missing value or a store
// file that cannot be read, shows it and records at once that it was.
void EditorRoot::firstTimeUse()
{
    auto opened = KeyValueStore::open(m_services.storage, storeName);
    if (opened && opened->value(firstTimeUseKey) == QStringLiteral("true")) {
        help->setVisible(false);
        return;
    }
    // Without an opened store there is nowhere to record the showing, and the help is shown all
    // the same.
    if (opened) {
        KeyValueStore store = std::move(opened).value();
        store.setValue(firstTimeUseKey, QStringLiteral("true"));
        // A store that cannot be written shows the help again at the next start, which loses nothing.
        static_cast<void>(store.flush());
    }
    help->showAtRest();
}

// Can be called on any screen: before the assembly exists the gallery list is empty, and
// galleryIndex, editIs and community are JSON null. Nodes are written in whatever form the
// caller's reference function gives them.
QJsonObject EditorRoot::stateJson(const NodeReference& reference) const
{
    QJsonArray gallery;
    const ComicLibrary* library = m_assembly ? &m_assembly->comicLibrary() : nullptr;
    if (library) {
        for (const QString& name : library->galleryArray())
            gallery.append(name);
    }
    const RasterPtr& copied = m_history.bitmapCanvasIs();
    // The clipboard's size is cast to qint64 because QJsonValue has no constructor for unsigned
    // types.
    return {
        { "screen", int(m_screen) },
        { "pageMode", m_state.pageMode },
        { "ready", m_state.ready },
        { "brush", m_state.brush },
        { "closeGaps", m_state.closeGaps },
        { "colorIs", qint64(m_state.colorIs) },
        { "panelIs", reference(m_state.panelIs.get()) },
        { "lastBrush", toolName(m_state.lastBrush) },
        { "clipboard", qint64(m_history.clipboard().size()) },
        { "clipboardIndex", m_history.clipboardIndex() },
        { "trimclipboard", m_history.trimclipboard() },
        { "clipboardMax", EditHistory::clipboardMax },
        { "bitmapCanvasIs",
            copied ? QJsonValue(QJsonArray { copied->width(), copied->height() })
                   : QJsonValue(QJsonValue::Null) },
        { "lastArabicTextBox",
            m_state.lastArabicTextBox ? reference(m_state.lastArabicTextBox->parent())
                                      : QJsonValue(QJsonValue::Null) },
        { "galleryArray", gallery },
        { "galleryIndex", library ? QJsonValue(library->place().galleryIndex) : QJsonValue() },
        { "editIs", library ? QJsonValue(library->place().editIs) : QJsonValue() },
        { "splashScreenUint", qint64(m_state.splashScreenUint) },
        { "community", m_assembly ? QJsonValue(m_assembly->communityGallery().stateJson()) : QJsonValue() },
    };
}

} // namespace ink
