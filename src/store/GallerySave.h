#pragma once

#include "display/Clock.h"
#include "display/Subscription.h"
#include "editor/PageSaver.h"
#include "platform/Result.h"

#include <QString>
#include <functional>
#include <memory>

namespace ink {

class ComicLibrary;
class ComicPage;
class EditorHooks;
class WaiteSign;

// The save button's sequence, run by the dispatcher's save row and by the trash prompt's "Yes": the
// save button hides and the busy sign `waite` shows; 100 ms later on the stage's clock the page is
// taken for `saveToGallery`, `waite` left out of the preview, and encoded and written off the UI
// thread. Once that is done `waite` hides and the save button shows again, unless a panel was focused
// meanwhile, which hid the page controls. A second start while a save is pending or being written
// does nothing, so two saves never overlap. The save button's state shows whether the page is a saved
// comic, as the library says.
// The drawing of the preview is got ready off the UI thread at the press, during the delay, so that the
// save itself mostly copies; nothing is drawn ahead for a save that may never come.
class GallerySave : public PageSaver {
public:
    static constexpr double saveDelayMs = 100; // lets the busy sign show before the thread blocks
    static const QString notSavedToast;

    struct Services {
        NativeServices& native;
        Clock& clock;
    };

    // Everything given outlives this. Places `waite` among the editor's overlays.
    GallerySave(EditorHooks& hooks, ComicPage& page, ComicLibrary& library, Services services);
    ~GallerySave() override;
    GallerySave(const GallerySave&) = delete;
    GallerySave& operator=(const GallerySave&) = delete;

    void start(std::function<void()> afterSaved = {}) override;
    // Told after each save that succeeded; the gallery browser sets it to open at the saved comic.
    void setSaved(std::function<void()> saved) { m_saved = std::move(saved); }

    const std::shared_ptr<WaiteSign>& waite() const { return m_waite; }

private:
    void write();
    void finish(const Status& saved);
    void showPageSaved();

    EditorHooks& m_hooks;
    ComicPage& m_page;
    ComicLibrary& m_library;
    Services m_services;
    Subscription m_libraryChanges;
    std::shared_ptr<WaiteSign> m_waite;
    Clock::TimerId m_saveTimer = 0;
    bool m_writing = false;
    std::function<void()> m_saved;
    std::function<void()> m_afterSaved;
};

} // namespace ink
