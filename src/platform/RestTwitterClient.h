#pragma once

#include "platform/NetworkActivity.h"
#include "platform/OAuthSigner.h"
#include "platform/TwitterClient.h"

#include <QUrl>

class QNetworkAccessManager;

namespace ink {

class Settings;

// The Twitter REST API version 1.1 over QNetworkAccessManager, signed with OAuth 1.0a HMAC-SHA1.
// The API's address is https (or http on the loopback host, for a local stand-in); any other is
// refused before anything is sent. Credentials leave the app only inside signed requests.
class RestTwitterClient : public TwitterClient {
public:
    using SecondsClock = std::function<qint64()>; // seconds since the epoch, for oauth_timestamp
    static constexpr qint64 maxTimelineBytes = 5 * 1024 * 1024;
    // The answer to a post is one status object of a few kilobytes.
    static constexpr qint64 maxPostAnswerBytes = 1024 * 1024;
    static constexpr const char* defaultApiBase = "https://api.twitter.com";

    RestTwitterClient(QNetworkAccessManager& network, NetworkActivity& activity, OAuthCredentials credentials,
        const QString& apiBase, SecondsClock now = {});
    // Clients with the settings' credentials and API address; null while a credential is not set.
    static TwitterClientFactory factory(
        QNetworkAccessManager& network, NetworkActivity& activity, const Settings& settings);

    NetworkRequestPtr postStatusWithMedia(
        const QString& status, const QByteArray& png, PostDone done) override;
    NetworkRequestPtr readUserTimeline(int count, TimelineDone done) override;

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
