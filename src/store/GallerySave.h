#pragma once

#include "display/Clock.h"

#include <QString>
#include <functional>
#include <memory>

namespace ink {

class ComicPage;
class ComicStore;
class EditorHooks;
class NativeServices;
class WaiteSign;

// The save button's sequence, run by the dispatcher's save row and by the trash prompt's "Yes": the
// save button hides and the busy sign `waite` shows; 100 ms later on the stage's clock `waite`
// hides, `saveToGallery` runs in one go and the save button shows again, unless a panel was focused
// meanwhile, which hid the page controls. Hiding `waite` first keeps it out of the preview; a second
// start while a save is pending does nothing, so two saves never overlap.
class GallerySave {
public:
    static constexpr double saveDelayMs = 100; // lets the busy sign show before the thread blocks
    static const QString notSavedToast;

    struct Services {
        NativeServices& native;
        Clock& clock;
    };

    // Everything given outlives this. Places `waite` among the editor's overlays.
    GallerySave(EditorHooks& hooks, ComicPage& page, ComicStore& store, Services services);
    ~GallerySave();
    GallerySave(const GallerySave&) = delete;
    GallerySave& operator=(const GallerySave&) = delete;

    // A save given its own next step runs that, in place of the saved notice, once it succeeded.
    void start(std::function<void()> afterSaved = {});
    // Told after each save that succeeded; the gallery browser sets it to open at the saved comic.
    void setSaved(std::function<void()> saved) { m_saved = std::move(saved); }

    const std::shared_ptr<WaiteSign>& waite() const { return m_waite; }

private:
    void finish();

    EditorHooks& m_hooks;
    ComicPage& m_page;
    ComicStore& m_store;
    Services m_services;
    std::shared_ptr<WaiteSign> m_waite;
    Clock::TimerId m_saveTimer = 0;
    std::function<void()> m_saved;
    std::function<void()> m_afterSaved;
};

} // namespace ink
