#pragma once

#include "platform/CommunityClient.h"
#include "platform/NetworkActivity.h"
#include "platform/OAuthSigner.h"

#include <QUrl>

class QNetworkAccessManager;

namespace ink {

class Settings;

// The community account's side of the Twitter REST API version 1.1 over QNetworkAccessManager,
// signed with OAuth 1.0a HMAC-SHA1 with its four credentials. The API's address is https (or http
// on the loopback host, for a local stand-in); any other is refused before anything is sent.
// Credentials leave the app only inside signed requests.
class RestTwitterClient : public CommunityClient {
public:
    using StatusDone = std::function<void(PostOutcome)>;
    // The timeline's body, or why it could not be read (a status of 400 or above, no connection, a
    // body too large).
    using TimelineDone = std::function<void(Result<QByteArray>)>;
    using SecondsClock = std::function<qint64()>; // seconds since the epoch, for oauth_timestamp
    static constexpr qint64 maxTimelineBytes = 5 * 1024 * 1024;
    // The answer to a post is one status object of a few kilobytes.
    static constexpr qint64 maxPostAnswerBytes = 1024 * 1024;
    static constexpr const char* defaultApiBase = "https://api.twitter.com";

    RestTwitterClient(QNetworkAccessManager& network, NetworkActivity& activity, OAuthCredentials credentials,
        const QString& apiBase, SecondsClock now = {});
    // Clients with the settings' credentials and API address; null while a credential is not set.
    static CommunityClientFactory factory(
        QNetworkAccessManager& network, NetworkActivity& activity, const Settings& settings);

    // The title as the status; a refusal carries no reason the user could act on.
    NetworkRequestPtr postComic(const QString& title, const QByteArray& png, PostDone done) override;
    // The timeline's comics (TimelineReader).
    NetworkRequestPtr readComics(int count, ComicsDone done) override;

    // POST /1.1/statuses/update_with_media.json with the status text and the picture.
    NetworkRequestPtr postStatusWithMedia(const QString& status, const QByteArray& png, StatusDone done);
    // GET /1.1/statuses/user_timeline.json of the account whose token signs it.
    NetworkRequestPtr readUserTimeline(int count, TimelineDone done);

private:
    QUrl endpoint(const QString& path) const;
    OAuthSigner::Parameters protocolParameters() const;

    QNetworkAccessManager& m_network;
    NetworkActivity& m_activity;
    OAuthSigner m_signer;
    QUrl m_apiBase;
    SecondsClock m_now;
};

} // namespace ink
