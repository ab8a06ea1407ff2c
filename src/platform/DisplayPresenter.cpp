#include "platform/DisplayPresenter.h"

#include "display/Stage.h"
#include "platform/AlertCard.h"
#include "platform/BannerStrip.h"
#include "platform/Toast.h"

#include <algorithm>

namespace ink {

DisplayPresenter::DisplayPresenter(Stage& stage)
    : m_stage(stage)
{
}

DisplayPresenter::~DisplayPresenter()
{
    removeToast();
    closeAlert();
    hideBanner();
}

void DisplayPresenter::showAlert(const NativeServices::Alert& alert, NativeServices::AlertDone done)
{
    m_waiting.push_back({ alert, std::move(done) });
    if (!m_alert)
        showNextAlert();
}

void DisplayPresenter::showNextAlert()
{
    if (m_waiting.empty())
        return;
    Request request = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_alertDone = std::move(request.done);
    m_alert = make<AlertCard>(request.alert, QSizeF(m_stage.stageWidth(), m_stage.stageHeight()),
        [this](NativeServices::AlertButton button) { answer(button); });
    m_stage.addChild(m_alert);
    // As on a phone, a toast stays above an alert.
    if (m_toast)
        m_stage.addChild(m_toast);
}

// The next alert is up before the answer runs, so that an alert the answer itself asks for waits
// behind the ones that came earlier.
bool DisplayPresenter::answerShown(NativeServices::AlertButton button)
{
    if (!m_alert)
        return false;
    answer(button);
    return true;
}

void DisplayPresenter::answer(NativeServices::AlertButton button)
{
    NativeServices::AlertDone done = std::move(m_alertDone);
    closeAlert();
    showNextAlert();
    if (done)
        done(button);
}

void DisplayPresenter::closeAlert()
{
    if (!m_alert)
        return;
    m_alert->removeFromParent();
    m_alert.reset();
    m_alertDone = nullptr;
}

void DisplayPresenter::showToast(const QString& text)
{
    if (text.isEmpty())
        return;
    removeToast();
    m_toast = make<Toast>(text);
    const QSizeF size = m_toast->pillSize();
    m_toast->setPosition((m_stage.stageWidth() - size.width()) / 2,
        m_stage.stageHeight() - BannerStrip::height - toastMargin - size.height());
    m_stage.addChild(m_toast);
    m_toastTimer = m_stage.clock().setTimeout(toastMs - toastFadeMs, [this] { startFade(); });
}

void DisplayPresenter::startFade()
{
    m_fadeStart = m_stage.clock().now();
    m_fade = m_stage.addFrameHandler([this] { fadeStep(); });
    m_toastTimer = m_stage.clock().setTimeout(toastFadeMs, [this] { removeToast(); });
}

void DisplayPresenter::fadeStep()
{
    const double share = (m_stage.clock().now() - m_fadeStart) / toastFadeMs;
    m_toast->setAlpha(std::clamp(1 - share, 0.0, 1.0));
}

void DisplayPresenter::removeToast()
{
    if (!m_toast)
        return;
    m_stage.clock().clearTimeout(m_toastTimer);
    m_fade.reset();
    m_toast->removeFromParent();
    m_toast.reset();
}

// The strip stands for the ad an ad unit would show. Without one there is no ad to show, and the
// banner's place shows what lies under it.
void DisplayPresenter::showBanner(const QString& adUnitId)
{
    if (adUnitId.isEmpty()) {
        hideBanner();
        return;
    }
    if (!m_banner)
        m_banner = make<BannerStrip>(m_stage.stageWidth());
    m_banner->setPosition(0, m_stage.stageHeight() - BannerStrip::height);
    m_stage.addChild(m_banner);
}

void DisplayPresenter::hideBanner()
{
    if (m_banner)
        m_banner->removeFromParent();
}

} // namespace ink
