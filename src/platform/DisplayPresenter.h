#pragma once

#include "display/Clock.h"
#include "display/Event.h"
#include "display/Subscription.h"
#include "platform/NativePresenter.h"

#include <deque>
#include <memory>

namespace ink {

class AlertCard;
class BannerStrip;
class Stage;
class Toast;

// Draws the alert and the toast of the native services in the display tree, each on top of
// everything on the stage while it shows, and off the stage otherwise.
//
// One alert shows at a time; a request that comes while one shows waits its turn, and the requests
// are shown and answered in the order they came. A button's click closes the alert and answers it.
//
// A toast shows for 2.5 s of the stage's clock, fading out over its last 400 ms, then leaves the
// stage. It sits centred above the banner's place at the bottom of the stage. A new toast replaces
// the one showing; an empty text shows nothing. A toast stays above an alert, as on a phone.
//
// The banner stands for a phone's banner advertisement: a quiet strip across the bottom of the
// stage, over what the app shows.
class DisplayPresenter : public NativePresenter {
public:
    static constexpr double toastMs = 2500;
    static constexpr double toastFadeMs = 400;
    static constexpr double toastMargin = 32; // between the toast and the banner's place

    explicit DisplayPresenter(Stage& stage); // the stage must outlive the presenter
    ~DisplayPresenter() override; // takes what it shows off the stage
    DisplayPresenter(const DisplayPresenter&) = delete;
    DisplayPresenter& operator=(const DisplayPresenter&) = delete;

    void showAlert(const NativeServices::Alert& alert, NativeServices::AlertDone done) override;
    void showToast(const QString& text) override;
    void showBanner(const QString& adUnitId) override;
    void hideBanner() override;

    // What shows now, or null.
    const std::shared_ptr<AlertCard>& alert() const { return m_alert; }
    const std::shared_ptr<Toast>& toast() const { return m_toast; }
    const std::shared_ptr<BannerStrip>& banner() const { return m_banner; }
    int waitingAlerts() const { return int(m_waiting.size()); } // besides the one showing
    // Answers the alert showing as a click on that button does; false when none shows.
    bool answerShown(NativeServices::AlertButton button);

private:
    struct Request {
        NativeServices::Alert alert;
        NativeServices::AlertDone done;
    };

    void showNextAlert();
    void answer(NativeServices::AlertButton button);
    void closeAlert();
    void startFade();
    void fadeStep();
    void removeToast();

    Stage& m_stage;
    Subscription m_fade; // while a toast fades
    std::shared_ptr<BannerStrip> m_banner;
    std::deque<Request> m_waiting;
    std::shared_ptr<AlertCard> m_alert;
    NativeServices::AlertDone m_alertDone; // of the alert showing
    std::shared_ptr<Toast> m_toast;
    Clock::TimerId m_toastTimer = 0; // the next step of the toast showing
    double m_fadeStart = 0;
};

} // namespace ink
