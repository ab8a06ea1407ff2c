#pragma once

#include "platform/CommunityClient.h"
#include "platform/RelayPost.h"

#include <QUrl>

class QNetworkAccessManager;

namespace ink {

class NetworkActivity;
class RelayIdentity;
class Settings;

// The community on a relay of ours (inkvale-relay) over QNetworkAccessManager: comics are posted
// signed with the install's own key, which the relay learns at the install's first post, and the
// feed is read by anyone. No account secret is involved. The relay's address is https (or http on
// the loopback host); any other is refused before anything is sent.
class RelayClient : public CommunityClient {
public:
    using SecondsClock = std::function<qint64()>;
    static constexpr qint64 maxFeedBytes = 1024 * 1024;

    RelayClient(QNetworkAccessManager& network, NetworkActivity& activity, RelayIdentity& identity,
        const QString& relay, SecondsClock now = {});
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
};

} // namespace ink
