#pragma once

#include "display/Node.h"
#include "display/Subscription.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "history/EditHistory.h"
#include "shell/EditorPanelHost.h"
#include "shell/EditorServices.h"
#include "shell/MenuCloser.h"
#include "shell/PanelFocus.h"
#include "shell/Visibility.h"

#include <QJsonObject>
#include <QJsonValue>
#include <functional>
#include <memory>

namespace ink {

class ComicLibrary;
class CommunityGallery;
class EditorAssembly;
class EditorScreen;
class GalleryPanel;
class GallerySave;
class HelpOverlay;
class MainMenu;
class PageClearer;
class PanelCanvas;
class SplashScreen;
class Submit;
class ToolBar;
class Tweener;
class WorkPageKeeper;

// The outermost object of the app: the splash screen, then for good the editor screen with the
// page, its controls and the overlays above it. It owns the editor state, the press dispatcher,
// the snapshot history and the stage handlers, serves the panels as their host, the subsystems as
// their hooks and the tool bars' menus as their closer; the assembly it makes on entering the
// editor screen makes the subsystems. Coordinates are the stage's (the root sits at the stage's
// origin).
class EditorRoot : public Node, public EditorHooks, public MenuCloser {
public:
    enum class Screen { Splash = 1, Editor = 2 };
    static constexpr double splashMs = 1300;
    static constexpr double splashRandomMs = 300;
    // The persistent store of the first-use flag, and its one key.
    static const QString storeName;
    static const QString firstTimeUseKey;

    explicit EditorRoot(EditorServices services);
    ~EditorRoot() override;

    // Enters the splash screen. The root must be on the stage already.
    void start();
    Screen screen() const { return m_screen; }

    // Ends the splash screen; the splash timer calls it.
    void startTheGame();
    // Shows the help once: the first time the app reaches the editor screen with this data folder.
    void firstTimeUse();
    // The stage's press dispatcher.
    void stageClick(Event& press);
    // Runs the dispatcher's rows for a pressed control, as a press or its key does, once the focused
    // panel's tools have heard of it (a block lifted by the selection goes into the picture).
    void dispatchPress(const NodePtr& pressed);
    // The panels of every strip's current layout, then the page controls.
    void hideAllPanel(Visibility show);
    void hideAllMenu(Menu except = Menu::None) override;
    // Takes a snapshot of the focused panel for undo and redo.
    void addToclipboard();

    // Hooks of the subsystems.
    EditorState& state() override { return m_state; }
    ClickDispatcher& dispatcher() override { return m_dispatcher; }
    void connectEntry(EntryStep step, std::function<void()> action) override;
    void runEntry(EntryStep step);
    void connectRelease(ReleaseStep step, std::function<void(PanelCanvas& focused)> action) override;
    // Overlays are placed once the editor screen is entered, so that they lie above it.
    void placeOverlay(Overlay which, const NodePtr& overlay) override;

    const EditorState& state() const { return m_state; }
    const EditorServices& services() const { return m_services; }
    // The focus; it exists from the moment the editor screen is entered.
    PanelFocus& panelFocus() { return *m_panelFocus; }
    EditHistory& history() { return m_history; }
    const EditHistory& history() const { return m_history; }
    Tweener& tweener() { return *m_tweener; }
    PanelHost& panelHost() { return m_panelHost; }
    // The editor screen; it exists from the moment it is entered.
    EditorScreen& editorScreen() const { return *m_editorScreen; }
    // The subsystems, made by the assembly; they exist from the moment the editor screen is entered:
    // the saved comics, the gallery browser, the save button's sequence, the page's clearing, the
    // main menu, the submission to the community and the community comics on the menu.
    ComicLibrary& comicLibrary() const;
    GalleryPanel& galleryPanel() const;
    GallerySave& gallerySave() const;
    PageClearer& pageClearer() const;
    MainMenu& mainMenu() const;
    Submit& submit() const;
    CommunityGallery& communityGallery() const;
    // The working page kept on disk as the user works.
    WorkPageKeeper& workPage() const;
    // The tool bar of the focused panel's strip; null before the first focus and once that panel has
    // been discarded.
    ToolBar* focusedToolBar() const;

    // The editor state for tree dumps: lists as their lengths, node references as the given function
    // names them (null when unset).
    using NodeReference = std::function<QJsonValue(const Node*)>;
    QJsonObject stateJson(const NodeReference& reference) const;

    // The help overlay, in its place among the overlays.
    std::shared_ptr<HelpOverlay> help;

private:
    void enterEditorScreen();
    void registerStageHandlers();
    void commitOnRelease(Event& release);
    void stopDragStickerStage(Event& release);

    EditorServices m_services;
    EditorState m_state;
    EditorPanelHost m_panelHost { *this };
    std::unique_ptr<Tweener> m_tweener;
    ClickDispatcher m_dispatcher;
    EditHistory m_history;
    Screen m_screen = Screen::Splash;
    std::shared_ptr<SplashScreen> m_splashScreen;
    std::unique_ptr<EditorScreen> m_editorScreen;
    std::unique_ptr<PanelFocus> m_panelFocus;
    std::unique_ptr<EditorAssembly> m_assembly;
    std::array<std::function<void()>, entryStepCount> m_entrySteps;
    std::function<void(PanelCanvas&)> m_commitFocusedPanel;
    std::function<void(PanelCanvas&)> m_stopDragStickers;
    std::array<NodePtr, overlayCount> m_overlays;
    std::array<Subscription, 3> m_stageHandlers;
};

} // namespace ink
