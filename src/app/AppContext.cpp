#include "app/AppContext.h"

#include "display/TextField.h"
#include "platform/RelayClient.h"
#include "platform/RestTwitterClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ink {

namespace {

RandomSource randomSource(const std::optional<quint64>& seed)
{
    return seed ? RandomSource(*seed) : RandomSource::fromEntropy();
}

// A configured relay wins over the Twitter account.
CommunityClientFactory communityClientsOf(QNetworkAccessManager& network, NetworkActivity& activity,
    RelayIdentity& identity, const Settings& settings)
{
    if (!settings.communityRelay().isEmpty())
        return RelayClient::factory(network, activity, identity, settings);
    return RestTwitterClient::factory(network, activity, settings);
}

// Counts the events the application delivers while it is installed as its event filter.
class DeliveryCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++count;
        return false;
    }
};

} // namespace

AppContext::AppContext(AppOptions options, Mode mode, Settings settings)
    : m_options(std::move(options))
    , m_mode(mode)
    , m_settings(std::move(settings))
    , m_storage(m_options.dataDir, m_options.documentsDir)
    , m_clock(mode == Mode::Replay ? Clock::Mode::Manual : Clock::Mode::Real)
    , m_stage(std::make_shared<Stage>(m_clock))
    , m_presenter(*m_stage)
    , m_random(randomSource(m_options.seed))
    , m_webPictures(m_network, m_networkActivity, m_pngCodec)
    , m_relayIdentity(m_storage)
    , m_communityClients(communityClientsOf(m_network, m_networkActivity, m_relayIdentity, m_settings))
    , m_desktopServices(m_storage)
    , m_replayServices(m_desktopServices)
{
    m_desktopServices.setPresenter(&m_presenter);
    // A connection that stalls fails rather than keeping the community's busy sign up for good.
    m_network.setTransferTimeout(stalledTransferMs);
}

// The stage owns the root as its child, and the stage goes after the services it draws with; the
// root, which uses the services, must not outlive them.
AppContext::~AppContext()
{
    if (m_root)
        m_stage->removeChild(m_root.get());
    m_root.reset();
}

void AppContext::start(const RootFactory& factory)
{
    if (!factory)
        return;
    m_root = factory(*this);
    if (m_root)
        m_stage->addChild(m_root);
}

// A pass delivers only what was queued before it, so a pass that delivers nothing, after the
// network requests and the PNG work have finished, leaves nothing running and nothing queued. The
// requests need the event loop to make progress, so waiting for them runs it.
bool AppContext::settle(std::chrono::milliseconds limit, Requests requests)
{
    const QDeadlineTimer deadline(limit);
    const bool wait = requests == Requests::Wait;
    DeliveryCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    if (!wait)
        QCoreApplication::processEvents(); // what the network has to give now, without waiting
    do {
        if ((wait && !m_networkActivity.waitForIdle(deadline))
            || !m_pngCodec.waitForDone(int(deadline.remainingTime())))
            return false;
        for (const LocalWork& work : m_localWork) {
            if (!work(deadline))
                return false;
        }
        counter.count = 0;
        QCoreApplication::sendPostedEvents();
    } while ((counter.count > 0 || (wait && m_networkActivity.inFlight() > 0)) && !deadline.hasExpired());
    return counter.count == 0 && (!wait || m_networkActivity.inFlight() == 0);
}

bool AppContext::answerShownAlert(bool yes)
{
    return m_presenter.answerShown(
        yes ? NativeServices::AlertButton::First : NativeServices::AlertButton::Second);
}

QString AppContext::communityPage() const
{
    if (!m_settings.communityRelay().isEmpty())
        return RelayClient::webPage(m_settings.communityRelay());
    return m_settings.twitterAccountPage();
}

NativeServices& AppContext::nativeServices()
{
    if (m_mode == Mode::Replay)
        return m_replayServices;
    return m_desktopServices;
}

TextField* AppContext::focusedField() const
{
    TextField* field = m_stage->focus();
    return field && field->stage() == m_stage.get() ? field : nullptr;
}

} // namespace ink
