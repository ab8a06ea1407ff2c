#include "platform/RelayClient.h"

#include "RelayProtocol.h"
#include "platform/ApiRequest.h"
#include "platform/BoundedReply.h"
#include "platform/LaterAnswer.h"
#include "platform/NetworkActivity.h"
#include "platform/RelayFeedReader.h"
#include "platform/Settings.h"
#include "platform/WebAddressRule.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <algorithm>

namespace ink {

namespace {

Result<std::vector<CommunityComic>> feedComics(const Result<BoundedReply::Answer>& answer, const QUrl& relay)
{
    if (!answer)
        return answer.error();
    if (answer->status >= 400)
        return Error { Error::Code::ReadFailed,
            QStringLiteral("the feed was refused with status %1").arg(answer->status) };
    return RelayFeedReader::read(answer->body, relay);
}

} // namespace

RelayClient::RelayClient(QNetworkAccessManager& network, NetworkActivity& activity, RelayIdentity& identity,
    const QString& relay, SecondsClock now)
    : m_peer { network, activity, identity, QUrl(relay, QUrl::StrictMode),
        now ? std::move(now) : [] { return QDateTime::currentSecsSinceEpoch(); } }
{
}

CommunityClientFactory RelayClient::factory(QNetworkAccessManager& network, NetworkActivity& activity,
    RelayIdentity& identity, const Settings& settings)
{
    const QString relay = settings.communityRelay();
    return [&network, &activity, &identity, relay]() -> std::unique_ptr<CommunityClient> {
        if (relay.isEmpty())
            return nullptr;
        return std::make_unique<RelayClient>(network, activity, identity, relay);
    };
}

QString RelayClient::webPage(const QString& relay)
{
    return ApiRequest::address(QUrl(relay, QUrl::StrictMode), QStringLiteral("/")).toString();
}

NetworkRequestPtr RelayClient::postComic(const QString& title, const QByteArray& png, PostDone done)
{
    if (!WebAddressRule::allows(m_peer.relay))
        return std::make_unique<LaterAnswer>([done] { done(PostOutcome::Failed); });
    return std::make_unique<RelayPost>(m_peer, title, png, std::move(done));
}

NetworkRequestPtr RelayClient::readComics(int count, ComicsDone done)
{
    QUrl address = ApiRequest::address(m_peer.relay, QStringLiteral("/v1/comics"));
    if (!WebAddressRule::allows(address))
        return std::make_unique<LaterAnswer>([done] {
            done(Error { Error::Code::InvalidArgument, QStringLiteral("the relay's address is refused") });
        });
    address.setQuery(
        QStringLiteral("limit=%1").arg(std::clamp(count, 1, inkvale::relay_protocol::maxFeedLimit)));
    return std::make_unique<BoundedReply>(m_peer.network.get(ApiRequest::to(address)),
        m_peer.activity.begin(), maxFeedBytes, BoundedReply::Body::Keep,
        [done = std::move(done), relay = m_peer.relay](
            Result<BoundedReply::Answer> answer) { done(feedComics(answer, relay)); });
}

} // namespace ink
