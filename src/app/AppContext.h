#pragma once

#include "app/AppOptions.h"
#include "app/ReplayNativeServices.h"
#include "app/TreeDump.h"
#include "display/Clock.h"
#include "display/Stage.h"
#include "platform/CommunityClient.h"
#include "platform/DesktopNativeServices.h"
#include "platform/DisplayPresenter.h"
#include "platform/NetworkActivity.h"
#include "platform/NetworkWebPictures.h"
#include "platform/PngCodec.h"
#include "platform/RandomSource.h"
#include "platform/RelayIdentity.h"
#include "platform/Settings.h"
#include "platform/Storage.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace ink {

class TextField;

// The composition root: it owns the clock, the stage and the platform services for one run of the
// app, and builds the root node of the display tree. The window and the replay drive it alike; a
// replay runs the clock by hand and answers alerts and permission requests from its script.
class AppContext {
public:
    enum class Mode { Window, Replay };
    // Builds the app's root node (the editor) once the context is complete.
    using RootFactory = std::function<NodePtr(AppContext&)>;
    // A network transfer that moves no byte for this long is given up.
    static constexpr int stalledTransferMs = 30000;

    AppContext(AppOptions options, Mode mode, Settings settings = {});
    // The root leaves the stage first, so that the editor's requests end while the network is there.
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Puts the factory's node on the stage; without a factory the stage shows only its paper.
    void start(const RootFactory& factory);
    // Waits, in real time and at most limit, until the background work has finished and its
    // completions were delivered, including the work and completions that completions start: waits
    // for the network requests and the PNG work in flight, runs what is in the event queue, and
    // again until a pass delivers nothing. False if that did not happen within the limit. A replay
    // calls it after every command; the window's event loop does the same on its own.
    // With GoOn, the network requests are not waited for: they make what progress they can meanwhile.
    enum class Requests { Wait, GoOn };
    bool settle(
        std::chrono::milliseconds limit = std::chrono::seconds(10), Requests requests = Requests::Wait);
    int requestsInFlight() const { return m_networkActivity.inFlight(); }
    // Local background work beside the PNG work that settling waits for: true once it is done, false
    // when the deadline came first.
    using LocalWork = std::function<bool(QDeadlineTimer deadline)>;
    void addLocalWork(LocalWork work) { m_localWork.push_back(std::move(work)); }

    Mode mode() const { return m_mode; }
    const AppOptions& options() const { return m_options; }
    const Settings& settings() const { return m_settings; }
    const Storage& storage() const { return m_storage; }
    Clock& clock() { return m_clock; }
    Stage& stage() { return *m_stage; }
    const NodePtr& root() const { return m_root; }
    RandomSource& random() { return m_random; }
    PngCodec& pngCodec() { return m_pngCodec; }
    WebPictures& webPictures() { return m_webPictures; }
    // Clients of the community: the relay of the settings when one is set, else the Twitter account
    // with the settings' credentials.
    const CommunityClientFactory& communityClients() const { return m_communityClients; }
    // Where the community's "see more" leads: the relay's web page, else the account's page.
    QString communityPage() const;
    NativeServices& nativeServices();
    // The answers a replay gives to the next alerts and permission requests (read in Replay mode).
    AnswerQueue& answers() { return m_replayServices; }
    // Answers the alert the app shows now, as a click on its button; false when none shows.
    bool answerShownAlert(bool yes);
    // The web addresses a replay was asked to open, in order (none in a window, which opens them).
    const QStringList& openedAddresses() const { return m_replayServices.openedAddresses(); }
    // The editor adds its node kinds' fields and its state provider here.
    TreeDump& treeDump() { return m_treeDump; }
    // The text field that keys and typed text go to: the focused one, while it is on the stage.
    TextField* focusedField() const;

private:
    AppOptions m_options;
    Mode m_mode;
    Settings m_settings;
    Storage m_storage;
    Clock m_clock; // before the stage, which runs on it
    std::shared_ptr<Stage> m_stage;
    DisplayPresenter m_presenter; // after the stage it draws on
    RandomSource m_random;
    PngCodec m_pngCodec;
    NetworkActivity m_networkActivity;
    QNetworkAccessManager m_network; // after the activity its requests count in
    NetworkWebPictures m_webPictures;
    RelayIdentity m_relayIdentity; // after the storage its key lives in
    CommunityClientFactory m_communityClients;
    DesktopNativeServices m_desktopServices; // after the storage it writes shared pictures to
    ReplayNativeServices m_replayServices;
    TreeDump m_treeDump;
    std::vector<LocalWork> m_localWork;
    NodePtr m_root;
};

} // namespace ink
