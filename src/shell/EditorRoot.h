#pragma once

#include "display/Clock.h"
#include "display/Node.h"
#include "display/Raster.h"
#include "history/EditHistory.h"
#include "shell/ClickDispatcher.h"
#include "shell/EditorServices.h"
#include "shell/PanelFocus.h"
#include "shell/ToolChoice.h"
#include "shell/ToolNames.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRectF>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ink {

class ArabicTextBox;
class HelpOverlay;
class MultiStateControl;
class PanelCanvas;
class SplashScreen;
class Strip;
class ToolBar;
class Tweener;

enum class Visibility { Hidden, Shown };
// The menus of a tool bar: the tool list, the palette and the edit menu.
enum class Menu { None, Buttons, Colors, Edit };

// The outermost object of the app: the splash screen, then for good the editor screen with the
// page, its controls and overlays. It holds the editor state, which the rest of the app reads and
// writes directly. Coordinates are the stage's (the root sits at the stage's origin).
class EditorRoot : public Node {
public:
    enum class Screen { Splash = 1, Editor = 2 };
    static constexpr double splashMs = 1300;
    static constexpr double splashRandomMs = 300;
    // The page, as drawn into a picture; the strips lie in it and the page controls around it.
    static constexpr QRectF pageRect { 20, 0, 600, 880 };

    explicit EditorRoot(EditorServices services);
    ~EditorRoot() override; // before the stage: the root unregisters its handlers there

    // Enters the splash screen. The root must be on the stage already.
    void start();
    Screen screen() const { return m_screen; }

    // Ends the splash screen; the splash timer calls it.
    void startTheGame();
    // Shows the help once: the first time the app reaches the editor screen with this data folder.
    void firstTimeUse();
    // The stage's press dispatcher.
    void stageClick(Event& press);
    // The panels of every strip's current layout, then the page controls.
    void hideAllPanel(Visibility show);
    // Commits the focused panel, then closes every menu of its tool bar but the one named.
    void hideAllMenu(Menu except = Menu::None);
    // Takes a snapshot of the focused panel for undo and redo.
    void addToclipboard();

    // Release handlers whose actions other parts own; each does nothing until it is connected.
    enum class ReleaseStep { CommitFocusedPanel, StopDragStickers };
    void connectRelease(ReleaseStep step, std::function<void(PanelCanvas& focused)> action);

    const EditorServices& services() const { return m_services; }
    ClickDispatcher& dispatcher() { return m_dispatcher; }
    PanelFocus& panelFocus() { return m_panelFocus; }
    EditHistory& history() { return m_history; }
    ToolChoice& toolChoice() { return m_toolChoice; }
    // The tool bar of the focused panel's strip; null before the first focus and once that panel has
    // been discarded.
    ToolBar* focusedToolBar() const;
    Tweener& tweener() { return *m_tweener; }
    std::array<Strip*, 3> strips() const; // stripA, stripB, stripC; null before the editor screen
    std::vector<NodePtr> pageControls() const; // the thirteen, in their order
    // Puts the strip above the other strips (still under the page controls and overlays).
    void raiseStrip(Strip& strip);

    // The editor state for tree dumps: lists as their lengths, node references as the given function
    // names them (null when unset).
    using NodeReference = std::function<QJsonValue(const Node*)>;
    QJsonObject stateJson(const NodeReference& reference) const;

    // Objects of the editor screen; they exist from the moment it is entered.
    std::shared_ptr<Strip> stripA, stripB, stripC;
    NodePtr goOneButtonStripA, goOneButtonStripB, goOneButtonStripC;
    NodePtr goTwoButtonStripA, goTwoButtonStripB, goTwoButtonStripC;
    std::shared_ptr<MultiStateControl> addToGalleryButton; // 1: save as new, 2: save over the open comic
    NodePtr showGalleryButton;
    NodePtr trashButton;
    NodePtr outputButton;
    std::shared_ptr<MultiStateControl> cameraButton; // 1: idle, 2: busy
    NodePtr submitToTwitter;
    NodePtr homeButton;
    std::shared_ptr<HelpOverlay> help;
    // What lies under a focused panel in place of the page; shown only in focus mode.
    NodePtr focusBackdrop;

    // Editor state.
    bool pageMode = true;
    bool ready = true;
    bool brush = true;
    std::uint32_t colorIs = 0x000000;
    std::shared_ptr<PanelCanvas> panelIs;
    QString lastBrush = ToolNames::brush;
    std::vector<RasterPtr> clipboard;
    std::int32_t clipboardIndex = 0;
    bool trimclipboard = false;
    static constexpr std::int32_t clipboardMax = 3;
    RasterPtr bitmapCanvasIs;
    std::shared_ptr<ArabicTextBox> lastArabicTextBox;
    QStringList galleryArray;
    Clock::TimerId splashScreenUint = 0;

private:
    void enterEditorScreen();
    void buildEditorScreen();
    void placeLayoutButtons();
    void placeCommandButtons();
    void registerStageHandlers();
    void connectOwnRows();
    void commitOnRelease(Event& release);
    void stopDragStickerStage(Event& release);
    ListenerKey handlerKey(const QString& name) const;

    EditorServices m_services;
    std::unique_ptr<Tweener> m_tweener;
    ClickDispatcher m_dispatcher;
    PanelFocus m_panelFocus;
    EditHistory m_history;
    ToolChoice m_toolChoice;
    Screen m_screen = Screen::Splash;
    std::shared_ptr<SplashScreen> m_splashScreen;
    std::function<void(PanelCanvas&)> m_commitFocusedPanel;
    std::function<void(PanelCanvas&)> m_stopDragStickers;
};

} // namespace ink
