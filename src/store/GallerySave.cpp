#include "store/GallerySave.h"

#include "display/MultiStateControl.h"
#include "editor/ClickDispatcher.h"
#include "editor/ComicLibrary.h"
#include "editor/ComicPage.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "editor/WaiteSign.h"
#include "platform/NativeServices.h"

#include <utility>

namespace ink {

const QString GallerySave::notSavedToast = QStringLiteral("Your comic could not be saved.");

GallerySave::GallerySave(EditorHooks& hooks, ComicPage& page, ComicLibrary& library, Services services)
    : m_hooks(hooks)
    , m_page(page)
    , m_library(library)
    , m_services(services)
    , m_libraryChanges(library.onChange([this](ComicLibrary::Change change) {
        if (change == ComicLibrary::Change::PageSaved)
            showPageSaved();
    }))
    , m_waite(make<WaiteSign>(WaiteSign::Presses::Taken))
{
    m_hooks.placeOverlay(EditorHooks::Overlay::Waite, m_waite);
    m_hooks.dispatcher().connect(ClickRow::AddToGalleryButton, [this](const NodePtr&) { start(); });
}

GallerySave::~GallerySave()
{
    // The timer's callback holds a plain this, so it must not fire after the destructor.
    m_services.clock.clearTimeout(m_saveTimer);
}

void GallerySave::start(std::function<void()> afterSaved)
{
    if (m_services.clock.isPending(m_saveTimer) || m_writing)
        return;
    m_afterSaved = std::move(afterSaved);
    // The workers have the busy sign's delay to draw the preview's pictures, so its end mostly copies.
    m_library.prepareSave();
    m_page.saveControl().setVisible(false);
    m_waite->show();
    m_saveTimer = m_services.clock.setTimeout(saveDelayMs, [this] { write(); });
}

// The sign goes from the stage only while the preview is drawn: it goes on turning meanwhile.
void GallerySave::write()
{
    m_writing = true;
    m_waite->setVisible(false);
    m_library.saveToGalleryLater([this](const Status& saved) { finish(saved); });
    if (m_writing)
        m_waite->setVisible(true);
}

// A failed save leaves the list and the stored comics as they were, so the user may try again.
void GallerySave::finish(const Status& saved)
{
    m_writing = false;
    m_waite->hide();
    m_page.saveControl().setVisible(m_hooks.state().pageMode);
    const std::function<void()> next = std::exchange(m_afterSaved, {});
    if (!saved)
        m_services.native.showToast(notSavedToast);
    else if (next)
        next();
    else if (m_saved)
        m_saved();
}

void GallerySave::showPageSaved()
{
    m_page.saveControl().gotoState(m_library.pageIsSaved() ? ComicPage::EditedComic : ComicPage::NewComic);
}

} // namespace ink
