#pragma once

#include "display/Node.h"

#include <functional>

namespace ink {

class ClickDispatcher;
class PanelCanvas;
struct EditorState;

// Where a subsystem plugs into the editor from its own folder: its press rows, its steps on entering
// the editor screen, its release steps and its overlay. The editor outlives every subsystem.
class EditorHooks {
public:
    // The last steps of entering the editor screen, run in this order once the page is set up.
    enum class EntryStep {
        InitGalleryArray,
        RestoreWorkPage,
        FirstTimeUse,
        ReadYourWorks,
        UpdateTwitterGallery,
        ShowMainMenu
    };
    static constexpr int entryStepCount = int(EntryStep::ShowMainMenu) + 1;
    // Stage release handlers acting on the focused panel, in this order.
    enum class ReleaseStep { CommitFocusedPanel, StopDragStickers };
    // The overlays above the editor screen, in stacking order (the last on top). ExportPresses takes
    // the presses while a photo is being written.
    enum class Overlay { MainMenu, GalleryPanel, Submit, Help, Waite, ExportPresses };
    static constexpr int overlayCount = int(Overlay::ExportPresses) + 1;

    virtual ~EditorHooks() = default;

    virtual EditorState& state() = 0;
    virtual ClickDispatcher& dispatcher() = 0;
    // Each step does nothing until it is connected; connecting again replaces the action.
    virtual void connectEntry(EntryStep step, std::function<void()> action) = 0;
    virtual void connectRelease(ReleaseStep step, std::function<void(PanelCanvas& focused)> action) = 0;
    // Puts the overlay in its place above the editor screen, whatever the order of the calls.
    virtual void placeOverlay(Overlay which, const NodePtr& overlay) = 0;
};

} // namespace ink
