#pragma once

#include "display/Subscription.h"
#include "editor/PageSignature.h"
#include "platform/BackgroundWriter.h"
#include "workpage/WorkPageFolder.h"

#include <QDeadlineTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace ink {

class ComicLibrary;
class ComicPage;
class EditorHooks;
class Stage;
class Storage;

// Keeps the page on disk as the user works, without a press: at every frame a change to the page
// (a picture written to, a layout, a caption's place, colour or text, a block lifted or moved, which
// saved comic the page is) is taken as a new version and written off the UI thread (WorkPageFolder),
// the newest version winning over one still waiting. The UI thread takes the changed panels' pictures
// as copies that share their pixels until the panel is drawn on while the version is being written. On
// entering the editor the last whole version is restored, or the page stays blank; the undo history starts
// afresh. Before the app goes (its end, Qt::ApplicationSuspended) the last change is written and waited for.
class WorkPageKeeper {
public:
    struct Services {
        Stage& stage;
        const Storage& storage;
    };

    // Everything given outlives this; connects its entry step.
    WorkPageKeeper(EditorHooks& hooks, ComicPage& page, ComicLibrary& library, Services services);
    // Writes the last change and waits for it.
    ~WorkPageKeeper();
    WorkPageKeeper(const WorkPageKeeper&) = delete;
    WorkPageKeeper& operator=(const WorkPageKeeper&) = delete;

    // Replaces the page by the version on disk; false, the page untouched, when there is none whole.
    bool restore();
    // Hands what changed since the last version to the writer; nothing when nothing did.
    void keepChanges();
    // keepChanges, then waits until every version handed over is on disk.
    void flush();
    bool waitForIdle(QDeadlineTimer deadline) { return m_writer.waitForIdle(deadline); }

private:
    // What tells a version from the last: the page's signature, the lifted blocks and the comic.
    struct Seen {
        PageSignature page;
        std::vector<std::tuple<const void*, double, double>> lifted;
        std::int32_t galleryIndex = 0;
        std::int32_t editIs = 0;
        bool pageSaved = false;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    Seen seen() const;
    WorkPageFolder::Version take() const;
    bool apply(const WorkPageFolder::Read& read);

    ComicPage& m_page;
    ComicLibrary& m_library;
    Services m_services;
    std::optional<Seen> m_kept;
    std::shared_ptr<WorkPageFolder::Cache> m_cache = std::make_shared<WorkPageFolder::Cache>();
    Subscription m_frame;
    std::unique_ptr<QObject> m_appEvents;
    BackgroundWriter m_writer; // last: it ends, having written everything, before the rest goes
};

} // namespace ink
