#pragma once

#include "platform/CommunityClient.h"
#include "platform/RelayPost.h"

#include <QByteArray>
#include <QUrl>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace ink {

class NetworkActivity;
class RelayIdentity;
class Settings;

// The community on a relay of ours (inkvale-relay) over QNetworkAccessManager: comics are posted
// signed with the install's own key, which the relay learns at the install's first post, and the
// feed is read by anyone. No account secret is involved. The relay's address is https (or http on
// the loopback host); any other is refused before anything is sent. A feed read again asks only for
// what changed since the one last read (If-None-Match with its ETag), and a relay that answers
// "not modified" (304) gives the comics read then.
class RelayClient : public CommunityClient {
public:
    using SecondsClock = std::function<qint64()>;
    static constexpr qint64 maxFeedBytes = 1024 * 1024;
    // The feed as last read, shared by the clients that one factory makes.
    struct FeedSeen {
        QUrl address;
        QByteArray etag;
        std::vector<CommunityComic> comics;
    };

    // Without a memory of the feed, every read takes the whole feed.
    RelayClient(QNetworkAccessManager& network, NetworkActivity& activity, RelayIdentity& identity,
        const QString& relay, SecondsClock now = {}, std::shared_ptr<FeedSeen> seen = nullptr);
    // Clients of the settings' relay; null while communityRelay is not set.
    static CommunityClientFactory factory(QNetworkAccessManager& network, NetworkActivity& activity,
        RelayIdentity& identity, const Settings& settings);
    // The relay's web page of its comics, where there are more than the menu shows.
    static QString webPage(const QString& relay);

    // Refusals the user can act on: over the post limit, the title, the device's clock.
    NetworkRequestPtr postComic(const QString& title, const QByteArray& png, PostDone done) override;
    NetworkRequestPtr readComics(int count, ComicsDone done) override;

private:
    RelayPost::Peer m_peer;
    std::shared_ptr<FeedSeen> m_seen;
};

} // namespace ink
