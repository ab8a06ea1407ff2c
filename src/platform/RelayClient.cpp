/*
 * Reads a relay's comic feed and hands posts over to RelayPost, both through the one m_peer that
 * holds the network, identity, address and clock. A read sends the remembered ETag, and feedComics
 * turns the answer into comics and updates that memory. The memory is a shared FeedSeen, so a
 * client made later by the same factory profits from what an earlier one read.
 */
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

constexpr int notModified = 304;

// A feed that did not change since it was last read is the one read then; a feed read whole is
// remembered with its ETag, and one that cannot be read forgets the last.
Result<std::vector<CommunityComic>> feedComics(const Result<BoundedReply::Answer>& answer, const QUrl& relay,
    const QUrl& address, RelayClient::FeedSeen* seen)
{
    if (!answer)
        return answer.error();
    // The address must match as well as the status, since the memory may have come to hold another
    // feed while the request was under way. A 304 that finds no fitting memory falls through to
    // the error below.
    if (answer->status == notModified && seen && seen->address == address && !seen->etag.isEmpty())
        return seen->comics;
    if (answer->status >= 300)
        return Error { Error::Code::ReadFailed,
            QStringLiteral("the feed was refused with status %1").arg(answer->status) };
    Result<std::vector<CommunityComic>> comics = RelayFeedReader::read(answer->body, relay);
    // Reached only with a status below 300: a failed request or a refusal returns earlier and
    // leaves the memory as it was.
    if (seen)
        *seen = comics ? RelayClient::FeedSeen { address, answer->etag, *comics } : RelayClient::FeedSeen {};
    return comics;
}

} // namespace

RelayClient::RelayClient(QNetworkAccessManager& network, NetworkActivity& activity, RelayIdentity& identity,
    const QString& relay, SecondsClock now, std::shared_ptr<FeedSeen> seen)
    : m_peer { network, activity, identity, QUrl(relay, QUrl::StrictMode),
        now ? std::move(now) : [] { return QDateTime::currentSecsSinceEpoch(); } }
    , m_seen(std::move(seen))
{
}

CommunityClientFactory RelayClient::factory(QNetworkAccessManager& network, NetworkActivity& activity,
    RelayIdentity& identity, const Settings& settings)
{
    // Read once, here: a later change of the setting does not reach a factory already made.
    const QString relay = settings.communityRelay();
    // The network, activity and identity are held by reference and must outlive the factory. The
    // memory is made once with it, and copies of the factory share it too.
    return [&network, &activity, &identity, relay,
               seen = std::make_shared<FeedSeen>()]() -> std::unique_ptr<CommunityClient> {
        if (relay.isEmpty())
            return nullptr;
        return std::make_unique<RelayClient>(network, activity, identity, relay, SecondsClock {}, seen);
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
    // A refused address still yields a request object, and the error reaches done through it.
    if (!WebAddressRule::allows(address))
        return std::make_unique<LaterAnswer>([done] {
            done(Error { Error::Code::InvalidArgument, QStringLiteral("the relay's address is refused") });
        });
    // A count of 0 or less asks for one comic. The limit becomes part of the address that the
    // memory is compared by, so a feed read with limit=5 does not answer for limit=10.
    address.setQuery(
        QStringLiteral("limit=%1").arg(std::clamp(count, 1, inkvale::relay_protocol::maxFeedLimit)));
    QNetworkRequest request = ApiRequest::to(address);
    if (m_seen && m_seen->address == address && !m_seen->etag.isEmpty())
        request.setRawHeader("If-None-Match", m_seen->etag);
    // The callback owns copies of all it needs and does not capture this, so the memory it writes
    // to stays alive even if the client is gone by then.
    return std::make_unique<BoundedReply>(m_peer.network.get(request), m_peer.activity.begin(), maxFeedBytes,
        BoundedReply::Body::Keep,
        [done = std::move(done), relay = m_peer.relay, address, seen = m_seen](
            Result<BoundedReply::Answer> answer) { done(feedComics(answer, relay, address, seen.get())); });
}

} // namespace ink
