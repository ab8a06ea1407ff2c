/*
 * Builds the editor's subsystems in the order of their needs and ties the page, home and edit-menu
 * controls to them. The shell parts come first, then the comic store and what works over it, then
 * submission, the main menu and the community gallery. Parts receive references to one another at
 * construction, so a part must exist before the one that takes it. Control later comes back
 * through callbacks: click rows on the root's dispatcher, entry steps and a release step. These
 * read the root's state when they run, not when they are connected.
 */
#include "shell/EditorAssembly.h"

#include "community/CommunityGallery.h"
#include "community/Submit.h"
#include "display/Stage.h"
#include "editor/ComicLibrary.h"
#include "editor/PageClearer.h"
#include "editor/StoredPage.h"
#include "export/PageExport.h"
#include "gallery/GalleryPanel.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "shell/CaptionWriter.h"
#include "shell/CloseGapsChoice.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "shell/HelpOverlay.h"
#include "shell/KeyShortcuts.h"
#include "shell/LayoutChoice.h"
#include "shell/PenEraserEnd.h"
#include "shell/ToolChoice.h"
#include "store/ComicStore.h"
#include "store/GallerySave.h"
#include "store/TrashPrompt.h"
#include "workpage/WorkPageKeeper.h"

namespace ink {

using EntryStep = EditorHooks::EntryStep;
using Overlay = EditorHooks::Overlay;

// The root stores its pointer to this object only after this constructor returns. Until then its
// accessors, such as comicLibrary(), have nothing to return, so the parts are passed on here
// directly and must not ask the root for one another while being made.
EditorAssembly::EditorAssembly(EditorRoot& root, EditorScreen& screen)
    : m_root(root)
    , m_screen(screen)
{
    makeShellParts();
    makeComics();
    const EditorServices& services = m_root.services();
    // Needs the page clearer, so it can only follow makeComics().
    m_submit = std::make_unique<Submit>(m_root, m_screen, *m_pageClearer,
        Submit::Services { services.stage, services.communityClient, services.native });
    makeMainMenu();
    connectPageRows();
    m_toolChoice->connectRows(m_root.dispatcher());
    connectHistoryRows();
}

// Defined here because the header only declares the parts' classes, and unique_ptr needs the
// complete types to delete them. Members go in reverse order of declaration, so m_workPage goes
// first, while the library and the screen it refers to still exist.
EditorAssembly::~EditorAssembly() = default;

void EditorAssembly::makeShellParts()
{
    const EditorServices& services = m_root.services();
    m_layoutChoice = std::make_unique<LayoutChoice>(m_screen, services.native);
    m_layoutChoice->connectRows(m_root.dispatcher());
    m_toolChoice = std::make_unique<ToolChoice>(m_root.state(), m_screen, m_root);
    // A shortcut that stands for a button is given dispatchPress, so it takes the same way as a
    // pointer press: the focused panel hears of it before the dispatcher does.
    m_keyShortcuts = std::make_unique<KeyShortcuts>(
        KeyShortcuts::Editor { m_root.state(), m_screen, m_root, *m_toolChoice,
            [&root = m_root](const NodePtr& button) { root.dispatchPress(button); } },
        services.stage);
    m_penEraserEnd = std::make_unique<PenEraserEnd>(m_root, *m_toolChoice, services.stage);
    m_closeGapsChoice = std::make_unique<CloseGapsChoice>(m_root, m_screen, services.storage);
    m_captionWriter = std::make_unique<CaptionWriter>(m_root, m_root, m_screen, services.stage);
    m_captionWriter->connectRows(m_root.dispatcher());
    m_pageExport = std::make_unique<PageExport>(
        m_root, m_screen, PageExport::Services { services.native, services.storage, services.stage.clock() });
}

// The saved comics: the store under the library, and the browser, the clearer, the save button and
// the trash prompt over it.
void EditorAssembly::makeComics()
{
    const EditorServices& services = m_root.services();
    m_comicStore = std::make_unique<ComicStore>(m_screen, m_screen,
        ComicStore::Services { services.storage, services.png,
            [&clock = services.stage.clock()] { return clock.currentDateTime(); } });
    // The library works over the store, and the stored page over the library, so these three are
    // made in this order.
    m_comicLibrary = std::make_unique<ComicLibrary>(m_root, *m_comicStore, services.native);
    m_storedPage = std::make_unique<StoredPage>(m_screen, *m_comicLibrary);
    // The store has to tell the stored page when a picture has landed, yet it is made before it.
    // Setting the callback afterwards closes that circle.
    m_comicStore->setPictureLanded([&stored = *m_storedPage](const PanelCanvas& panel, qint64 was,
                                       qint64 now) { stored.pictureLanded(panel, was, now); });
    // Held by shared_ptr, unlike most parts here, because the display tree holds it too once it is
    // placed as an overlay.
    m_galleryPanel = make<GalleryPanel>(
        m_root, *m_comicLibrary, GalleryPanel::Services { services.storage, services.png });
    m_root.placeOverlay(Overlay::GalleryPanel, m_galleryPanel);
    m_pageClearer = std::make_unique<PageClearer>(m_screen, *m_comicLibrary);
    m_gallerySave = std::make_unique<GallerySave>(
        m_root, m_screen, *m_comicLibrary, GallerySave::Services { services.native, services.stage.clock() });
    // Takes both the clearer and the save button's part, so it is made after them.
    m_trashPrompt = std::make_unique<TrashPrompt>(m_root, *m_pageClearer, *m_gallerySave, services.native);
    m_workPage = std::make_unique<WorkPageKeeper>(
        m_root, m_screen, *m_comicLibrary, WorkPageKeeper::Services { services.stage, services.storage });
    // A saved comic is shown in the browser, which opens at it.
    m_gallerySave->setSaved([this] { m_galleryPanel->showGallery(); });
}

// The home button shows the menu as the start does: the user's works and the community's reloaded.
void EditorAssembly::makeMainMenu()
{
    const EditorServices& services = m_root.services();
    m_mainMenu = make<MainMenu>(m_root,
        MainMenu::Editor { *m_comicLibrary, *m_pageClearer, *m_gallerySave, *m_storedPage },
        MainMenu::Services { services.storage, services.png, services.native, [&root = m_root] {
                                // The help overlay is looked up in the root when the callback
                                // runs; the root makes it before this assembly.
                                root.help->setVisible(true);
                                root.help->gotoAndPlay(2);
                            } });
    m_root.placeOverlay(Overlay::MainMenu, m_mainMenu);
    // The gallery shows its content in places that belong to the main menu, so the menu must be
    // made first.
    m_communityGallery = std::make_unique<CommunityGallery>(m_root, m_mainMenu->communityPlaces(),
        CommunityGallery::Services {
            services.communityClient, services.webPictures, services.native, services.communityPage });
    ClickDispatcher& dispatcher = m_root.dispatcher();
    dispatcher.setCondition(
        ClickRow::HomeButton, [&root = m_root](const Node&) { return root.state().pageMode; });
    // Runs three of the steps that also run on entering the editor, in this order, so that the
    // menu is shown last. A step with no action connected is passed over.
    dispatcher.connect(ClickRow::HomeButton, [&root = m_root](const NodePtr&) {
        for (const EntryStep step :
            { EntryStep::ReadYourWorks, EntryStep::UpdateTwitterGallery, EntryStep::ShowMainMenu })
            root.runEntry(step);
    });
}

// A page panel is focused by a press on the page; the page comes back by the go-page button.
void EditorAssembly::connectPageRows()
{
    EditorRoot& root = m_root;
    ClickDispatcher& dispatcher = root.dispatcher();
    // ready is false while a focused panel is on its way back into the page. Testing it keeps a
    // second press from focusing a panel before that return has ended.
    dispatcher.setCondition(ClickRow::PagePanel, [&root, &screen = m_screen](const Node& pressed) {
        return screen.isPagePanel(pressed) && root.state().pageMode && root.state().ready;
    });
    // The cast is unchecked: it rests on the condition above, which lets only page panels through.
    dispatcher.connect(ClickRow::PagePanel, [&root](const NodePtr& pressed) {
        root.panelFocus().focus(std::static_pointer_cast<PanelCanvas>(pressed));
    });
    // Page mode is not asked for here, only that no change between panel and page is under way.
    dispatcher.setCondition(ClickRow::GoPageButton, [&root](const Node&) { return root.state().ready; });
    dispatcher.connect(ClickRow::GoPageButton, [&root](const NodePtr&) { root.panelFocus().returnToPage(); });
    // The root calls this only outside page mode and with a focused panel, so the action needs no
    // test of its own.
    root.connectRelease(
        EditorHooks::ReleaseStep::CommitFocusedPanel, [](PanelCanvas& focused) { focused.allMouseUp(); });
    root.connectEntry(EntryStep::FirstTimeUse, [&root] { root.firstTimeUse(); });
}

// The edit menu acts on the focused panel's picture.
void EditorAssembly::connectHistoryRows()
{
    EditorState& state = m_root.state();
    EditHistory& history = m_root.history();
    ClickDispatcher& dispatcher = m_root.dispatcher();
    // Looks up the focused panel's picture afresh at every call, as the focus changes between
    // presses; null when no panel is focused. The rows below hold copies of this lambda, which is
    // sound after this function returns because it refers to the root's state and not to a local.
    const auto picture
        = [&state]() -> Raster* { return state.panelIs ? state.panelIs->canvasBitmap.get() : nullptr; };
    dispatcher.connect(ClickRow::CopyButton, [&state, &history](const NodePtr&) {
        if (state.panelIs)
            history.copy(state.panelIs->canvasBitmap);
    });
    // The same test by which the edit menu draws the paste button bright.
    dispatcher.setCondition(
        ClickRow::PasteButton, [&history](const Node&) { return bool(history.bitmapCanvasIs()); });
    dispatcher.connect(ClickRow::PasteButton, [&history, picture](const NodePtr&) {
        if (Raster* focused = picture())
            history.paste(*focused);
    });
    // With no focused picture the history's own undo is called without one. Redo below is built
    // the same way.
    dispatcher.connect(ClickRow::UnDoButton, [&history, picture](const NodePtr&) {
        if (Raster* focused = picture())
            history.undo(*focused);
        else
            history.undo();
    });
    dispatcher.connect(ClickRow::DoButton, [&history, picture](const NodePtr&) {
        if (Raster* focused = picture())
            history.redo(*focused);
        else
            history.redo();
    });
}

} // namespace ink
