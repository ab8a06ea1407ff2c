/*
 * Renders the page at the press, obtains the permission and then either shares the picture or
 * saves it as a photo. A save runs in two stages: startSave shows the busy state and sets a timer,
 * and writePhoto does the blocking write when it fires. The camera button's state doubles as the
 * flag that a save is under way.
 */
#include "export/PageExport.h"

#include "display/MultiStateControl.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/PageSource.h"
#include "editor/PressCatcher.h"

namespace ink {

namespace {

constexpr int idle = 1;
constexpr int busy = 2;

const QString outputButtonName = QStringLiteral("outputButton");

} // namespace

const QString PageExport::savedToast = QStringLiteral("Saved to camera roll");
const QString PageExport::notSavedToast = QStringLiteral("Could not save to camera roll");

PageExport::PageExport(EditorHooks& hooks, const PageSource& source, Services services)
    : m_source(source)
    , m_services(services)
    , m_renderer(source)
    , m_photos(services.storage)
    , m_self(std::make_shared<const PageExport*>(this))
    , m_pressCatcher(make<PressCatcher>())
{
    m_pressCatcher->setVisible(false);
    hooks.placeOverlay(EditorHooks::Overlay::ExportPresses, m_pressCatcher);
    hooks.dispatcher().connect(ClickRow::ExportButton, [this](const NodePtr& pressed) {
        if (pressed->name() == outputButtonName)
            share();
        else
            saveToCameraRoll();
    });
}

PageExport::~PageExport()
{
    // The timer's action uses this object, so it must not fire after the object is gone.
    m_services.clock.clearTimeout(m_saveTimer);
}

QImage PageExport::pagePicture() const
{
    return m_renderer.pagePicture()->image();
}

void PageExport::share()
{
    // The capture renders the picture before the permission is asked for, so edits made while the
    // question is open do not reach it.
    whenPermitted(NativeServices::Permission::SharedStorage,
        [this, picture = pagePicture()] { m_services.native.share({ picture }); });
}

// A press while a save is under way saves nothing, nor does a permission granted meanwhile.
void PageExport::saveToCameraRoll()
{
    // Checked before the page is rendered, which spares that work for a press that would save
    // nothing.
    if (m_source.cameraControl().currentState() == busy)
        return;
    whenPermitted(
        NativeServices::Permission::PhotoLibrary, [this, picture = pagePicture()] { startSave(picture); });
}

void PageExport::whenPermitted(NativeServices::Permission permission, std::function<void()> action)
{
    if (m_services.native.hasPermission(permission)) {
        action();
        return;
    }
    // The answer holds m_self weakly; this object is its sole owner, so the pointer expires with
    // it and the action, which uses this object, is then skipped.
    m_services.native.requestPermission(permission,
        [self = std::weak_ptr(m_self), action = std::move(action)](NativeServices::PermissionAnswer answer) {
            if (answer == NativeServices::PermissionAnswer::Granted && !self.expired())
                action();
        });
}

void PageExport::startSave(const QImage& picture)
{
    MultiStateControl& button = m_source.cameraControl();
    // Checked again, since two requests can both be waiting for an answer: the first one granted
    // starts the save and the second stops here.
    if (button.currentState() == busy)
        return;
    button.gotoState(busy);
    m_pressCatcher->setVisible(true);
    // The picture is captured by value, as the caller's copy may be gone when the timer fires.
    m_saveTimer = m_services.clock.setTimeout(saveDelayMs, [this, picture] { writePhoto(picture); });
}

void PageExport::writePhoto(const QImage& picture)
{
    m_pressCatcher->setVisible(false);
    const Result<QString> path = m_photos.save(picture, m_services.clock.currentDateTime());
    // A failed save has no path to scan, but the button still returns to idle below, so another
    // try is possible.
    if (path)
        m_services.native.rescanMedia(*path);
    m_source.cameraControl().gotoState(idle);
    m_services.native.showToast(path ? savedToast : notSavedToast);
}

} // namespace ink
