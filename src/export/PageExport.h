#pragma once

#include "display/Clock.h"
#include "editor/PageRenderer.h"
#include "export/PhotoFolder.h"
#include "platform/NativeServices.h"

#include <QImage>
#include <functional>
#include <memory>

namespace ink {

class EditorHooks;
class PageSource;
class PressCatcher;
class Storage;

// The page picture sent out of the app by the dispatcher's export row: outputButton hands it to the
// share sheet, cameraButton writes it into the photo folder. Each asks for its permission first when
// it is not granted yet and goes on only once it is; the picture is always the one rendered at the
// press. The camera button shows state 2 from the moment a save is granted until it is done, and
// meanwhile no press reaches the editor.
class PageExport {
public:
    static constexpr double saveDelayMs = 100; // lets the busy state show before the thread blocks
    static const QString savedToast;
    static const QString notSavedToast;

    struct Services {
        NativeServices& native;
        const Storage& storage;
        Clock& clock;
    };

    // Everything given outlives this.
    PageExport(EditorHooks& hooks, const PageSource& source, Services services);
    ~PageExport();
    PageExport(const PageExport&) = delete;
    PageExport& operator=(const PageExport&) = delete;

private:
    // The page at 1:1, without the controls around it.
    QImage pagePicture() const;
    void share();
    void saveToCameraRoll();
    void whenPermitted(NativeServices::Permission permission, std::function<void()> action);
    void startSave(const QImage& picture);
    void writePhoto(const QImage& picture);

    const PageSource& m_source;
    Services m_services;
    PageRenderer m_renderer;
    PhotoFolder m_photos;
    Clock::TimerId m_saveTimer = 0;
    // Permission answers may come after the editor is gone; they then find this expired.
    std::shared_ptr<const PageExport*> m_self;
    std::shared_ptr<PressCatcher> m_pressCatcher;
};

} // namespace ink
