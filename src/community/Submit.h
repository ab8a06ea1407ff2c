#pragma once

#include "display/Clock.h"
#include "display/Subscription.h"
#include "editor/PageRenderer.h"
#include "platform/CommunityClient.h"
#include "platform/NetworkRequest.h"
#include "platform/OverlayTextInput.h"

#include <memory>
#include <vector>

namespace ink {

class EditorHooks;
class NativeServices;
class PageClearer;
class PageSource;
class Stage;
class SubmitDialog;

// Sends the page to the community: submitToTwitter opens the dialog, where the user types a title
// into `tweetText`, ticks the three boxes and presses trueButton. The page picture is then rendered,
// encoded as PNG and posted with the title. The first of completion, a client error and the
// ten-second limit ends the upload, resets the dialog and plays the success or failure run, whose
// end hides the dialog, also one opened again meanwhile. A refusal the user can do something about
// (PostRefusalNotice) is told in a toast as the failure run starts.
class Submit {
public:
    static constexpr double uploadLimitMs = 10000;
    static constexpr int titleMaxLength = 50;

    struct Services {
        Stage& stage;
        CommunityClientFactory communityClient;
        NativeServices& native;
    };

    // Everything given outlives this.
    Submit(EditorHooks& hooks, const PageSource& source, const PageClearer& page, Services services);
    ~Submit();
    Submit(const Submit&) = delete;
    Submit& operator=(const Submit&) = delete;

    const std::shared_ptr<SubmitDialog>& dialog() const { return m_dialog; }
    OverlayTextInput& tweetText() { return m_tweetText; }

private:
    enum class Ending { Success, Failure, NotSetUp };

    void open();
    void toggleTick(std::size_t index);
    void close();
    void attempt();
    void upload();
    QByteArray pagePng() const;
    void post(const QByteArray& png);
    void answered(const CommunityClient::PostAnswer& answer);
    void end(Ending ending);
    void reset();
    void hide();

    const PageClearer& m_page;
    Services m_services;
    PageRenderer m_renderer;
    std::shared_ptr<SubmitDialog> m_dialog;
    OverlayTextInput m_tweetText;
    std::vector<Subscription> m_presses;
    std::unique_ptr<CommunityClient> m_client;
    NetworkRequestPtr m_request; // after the client it came from, so that it goes first
    Clock::TimerId m_limit = 0;
};

} // namespace ink
