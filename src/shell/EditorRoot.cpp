#include "shell/EditorRoot.h"

#include "community/CommunityGallery.h"
#include "community/Submit.h"
#include "display/Stage.h"
#include "display/Tween.h"
#include "editor/ComicLibrary.h"
#include "editor/PageClearer.h"
#include "export/PageExport.h"
#include "gallery/GalleryPanel.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "panel/tools/SelectionTool.h"
#include "platform/KeyValueStore.h"
#include "platform/NativeServices.h"
#include "shell/CaptionWriter.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/EditorScreen.h"
#include "shell/HelpOverlay.h"
#include "shell/KeyShortcuts.h"
#include "shell/LayoutChoice.h"
#include "shell/PenEraserEnd.h"
#include "shell/SplashScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "store/ComicStore.h"
#include "store/GallerySave.h"
#include "store/TrashPrompt.h"

#include <QJsonArray>

namespace ink {

const QString EditorRoot::storeName = QStringLiteral("DATA_STORAGE");
const QString EditorRoot::firstTimeUseKey = QStringLiteral("firstTimeUse");

EditorRoot::EditorRoot(EditorServices services)
    : m_services(std::move(services))
    , m_tweener(std::make_unique<Tweener>(m_services.stage))
    , m_panelFocus(*this)
    , m_toolChoice(*this)
{
    setName(QStringLiteral("editor"));
}

EditorRoot::~EditorRoot()
{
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

    const double delay = splashMs + m_services.random() * splashRandomMs;
    m_state.splashScreenUint = m_services.stage.clock().setTimeout(delay, [this] { startTheGame(); });
}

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

void EditorRoot::enterEditorScreen()
{
    m_editorScreen = std::make_unique<EditorScreen>(*this);
    help = make<HelpOverlay>();
    placeOverlay(Overlay::Help, help);
    connectOwnRows();

    m_services.native.showBanner(m_services.adUnitId);
    m_editorScreen->stripA->setLayout(Strip::Layout::Two);
    m_editorScreen->stripC->setLayout(Strip::Layout::Two);

    m_state.pageMode = true;
    m_state.brush = true;
    m_state.colorIs = 0x000000;
    m_state.ready = true;
    m_history.clear();
    m_state.lastBrush = ToolId::Brush;

    registerStageHandlers();
    for (int step = 0; step < entryStepCount; ++step)
        runEntry(EntryStep(step));
}

void EditorRoot::connectEntry(EntryStep step, std::function<void()> action)
{
    m_entrySteps[std::size_t(step)] = std::move(action);
}

void EditorRoot::runEntry(EntryStep step)
{
    if (const auto& action = m_entrySteps[std::size_t(step)])
        action();
}

void EditorRoot::placeOverlay(Overlay which, const NodePtr& overlay)
{
    removeChild(m_overlays[std::size_t(which)].get());
    m_overlays[std::size_t(which)] = overlay;
    int index = int(children().size());
    for (std::size_t above = std::size_t(which) + 1; above < m_overlays.size(); ++above) {
        if (m_overlays[above]) {
            index = childIndex(m_overlays[above].get());
            break;
        }
    }
    addChildAt(overlay, index);
}

void EditorRoot::registerStageHandlers()
{
    Stage& stage = m_services.stage;
    m_stageHandlers = {
        stage.addEventListener(EventType::PointerDown, [this](Event& e) { stageClick(e); }),
        stage.addEventListener(EventType::PointerUp, [this](Event& e) { commitOnRelease(e); }),
        stage.addEventListener(EventType::PointerUp, [this](Event& e) { stopDragStickerStage(e); }),
    };
}

void EditorRoot::connectOwnRows()
{
    EditorScreen& screen = *m_editorScreen;
    m_layoutChoice = std::make_unique<LayoutChoice>(screen, m_services.native);
    m_layoutChoice->connectRows(m_dispatcher);
    m_keyShortcuts = std::make_unique<KeyShortcuts>(*this, m_services.stage);
    m_penEraserEnd = std::make_unique<PenEraserEnd>(*this, m_services.stage);
    m_captionWriter = std::make_unique<CaptionWriter>(*this);
    m_captionWriter->connectRows(m_dispatcher);
    m_pageExport = std::make_unique<PageExport>(*this, screen,
        PageExport::Services { m_services.native, m_services.storage, m_services.stage.clock() });
    m_comicStore = std::make_unique<ComicStore>(screen, screen,
        ComicStore::Services { m_services.storage, m_services.png,
            [&clock = m_services.stage.clock()] { return clock.currentDateTime(); } });
    m_comicLibrary = std::make_unique<ComicLibrary>(*this, *m_comicStore);
    m_galleryPanel = make<GalleryPanel>(
        *this, *m_comicLibrary, GalleryPanel::Services { m_services.storage, m_services.png });
    placeOverlay(Overlay::GalleryPanel, m_galleryPanel);
    m_pageClearer = std::make_unique<PageClearer>(screen, *m_comicLibrary);
    m_gallerySave = std::make_unique<GallerySave>(*this, screen, *m_comicLibrary,
        GallerySave::Services { m_services.native, m_services.stage.clock() });
    m_trashPrompt = std::make_unique<TrashPrompt>(*this, *m_pageClearer, *m_gallerySave, m_services.native);
    m_submit = std::make_unique<Submit>(
        *this, screen, *m_pageClearer, Submit::Services { m_services.stage, m_services.twitterClient });
    // A saved comic is shown in the browser, which opens at it.
    m_gallerySave->setSaved([this] { m_galleryPanel->showGallery(); });
    makeMainMenu();
    m_dispatcher.setCondition(ClickRow::PagePanel, [this, &screen](const Node& pressed) {
        return screen.isPagePanel(pressed) && m_state.pageMode && m_state.ready;
    });
    m_dispatcher.connect(ClickRow::PagePanel, [this](const NodePtr& pressed) {
        m_panelFocus.focus(std::static_pointer_cast<PanelCanvas>(pressed));
    });
    m_dispatcher.setCondition(ClickRow::GoPageButton, [this](const Node&) { return m_state.ready; });
    m_dispatcher.connect(ClickRow::GoPageButton, [this](const NodePtr&) { m_panelFocus.returnToPage(); });
    connectRelease(ReleaseStep::CommitFocusedPanel, [](PanelCanvas& focused) { focused.allMouseUp(); });
    connectEntry(EntryStep::FirstTimeUse, [this] { firstTimeUse(); });
    m_toolChoice.connectRows(m_dispatcher);
    connectHistoryRows();
}

// The edit menu acts on the focused panel's picture.
void EditorRoot::connectHistoryRows()
{
    const auto picture
        = [this]() -> Raster* { return m_state.panelIs ? m_state.panelIs->canvasBitmap.get() : nullptr; };
    m_dispatcher.connect(ClickRow::CopyButton, [this](const NodePtr&) {
        if (m_state.panelIs)
            m_history.copy(m_state.panelIs->canvasBitmap);
    });
    m_dispatcher.setCondition(
        ClickRow::PasteButton, [this](const Node&) { return bool(m_history.bitmapCanvasIs()); });
    m_dispatcher.connect(ClickRow::PasteButton, [this, picture](const NodePtr&) {
        if (Raster* focused = picture())
            m_history.paste(*focused);
    });
    m_dispatcher.connect(ClickRow::UnDoButton, [this, picture](const NodePtr&) {
        if (Raster* focused = picture())
            m_history.undo(*focused);
        else
            m_history.undo();
    });
    m_dispatcher.connect(ClickRow::DoButton, [this, picture](const NodePtr&) {
        if (Raster* focused = picture())
            m_history.redo(*focused);
        else
            m_history.redo();
    });
}

// The home button shows the menu as the start does: the user's works and the community's reloaded.
void EditorRoot::makeMainMenu()
{
    m_mainMenu = make<MainMenu>(*this, MainMenu::Editor { *m_comicLibrary, *m_pageClearer, *m_gallerySave },
        MainMenu::Services { m_services.storage, m_services.png, m_services.native, [this] {
                                help->setVisible(true);
                                help->gotoAndPlay(2);
                            } });
    placeOverlay(Overlay::MainMenu, m_mainMenu);
    m_communityGallery = std::make_unique<CommunityGallery>(*this, m_mainMenu->communityPlaces(),
        CommunityGallery::Services { m_services.twitterClient, m_services.webPictures, m_services.native,
            m_services.twitterAccountPage });
    m_dispatcher.setCondition(ClickRow::HomeButton, [this](const Node&) { return m_state.pageMode; });
    m_dispatcher.connect(ClickRow::HomeButton, [this](const NodePtr&) {
        for (const EntryStep step :
            { EntryStep::ReadYourWorks, EntryStep::UpdateTwitterGallery, EntryStep::ShowMainMenu })
            runEntry(step);
    });
}

void EditorRoot::connectRelease(ReleaseStep step, std::function<void(PanelCanvas&)> action)
{
    (step == ReleaseStep::CommitFocusedPanel ? m_commitFocusedPanel : m_stopDragStickers) = std::move(action);
}

// Presses inside the help overlay or the main menu are their own: their drawings are no editor
// controls.
void EditorRoot::stageClick(Event& press)
{
    const Node* pressed = press.target.get();
    if ((help && help->contains(pressed)) || (m_mainMenu && m_mainMenu->contains(pressed)))
        return;
    dispatchPress(press.target);
}

void EditorRoot::dispatchPress(const NodePtr& pressed)
{
    if (m_state.panelIs && pressed != m_state.panelIs->selection)
        m_state.panelIs->selectionTool().dropLifted();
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

ToolBar* EditorRoot::focusedToolBar() const
{
    const Strip* strip
        = m_state.panelIs && m_editorScreen ? m_editorScreen->stripOf(*m_state.panelIs) : nullptr;
    return strip ? strip->buttons.get() : nullptr;
}

void EditorRoot::hideAllMenu(Menu except)
{
    if (!m_state.panelIs)
        return;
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
    if (opened) {
        KeyValueStore store = std::move(opened).value();
        store.setValue(firstTimeUseKey, QStringLiteral("true"));
        // A store that cannot be written shows the help again at the next start, which loses nothing.
        static_cast<void>(store.flush());
    }
    help->showAtRest();
}

QJsonObject EditorRoot::stateJson(const NodeReference& reference) const
{
    QJsonArray gallery;
    if (m_comicLibrary) {
        for (const QString& name : m_comicLibrary->galleryArray())
            gallery.append(name);
    }
    const RasterPtr& copied = m_history.bitmapCanvasIs();
    return {
        { "screen", int(m_screen) },
        { "pageMode", m_state.pageMode },
        { "ready", m_state.ready },
        { "brush", m_state.brush },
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
        { "galleryIndex", m_comicLibrary ? QJsonValue(m_comicLibrary->place().galleryIndex) : QJsonValue() },
        { "editIs", m_comicLibrary ? QJsonValue(m_comicLibrary->place().editIs) : QJsonValue() },
        { "splashScreenUint", qint64(m_state.splashScreenUint) },
        { "community", m_communityGallery ? QJsonValue(m_communityGallery->stateJson()) : QJsonValue() },
    };
}

} // namespace ink
