#pragma once

#include "platform/BoundedReply.h"
#include "platform/CommunityClient.h"

#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace ink {

class NetworkActivity;
class RelayIdentity;

// One comic posted to the relay, from the first request to the answer: the install's registration
// when the relay has not given it an id in this run, then the post, signed with the install's key.
// An id that the relay no longer knows (its store was set up anew) is registered again, once.
// Dropping it abandons whichever request is running and silences the answer.
class RelayPost : public NetworkRequest {
public:
    static constexpr qint64 maxAnswerBytes = 64 * 1024;

    struct Peer {
        QNetworkAccessManager& network;
        NetworkActivity& activity;
        RelayIdentity& identity;
        QUrl relay; // an address WebAddressRule allows
        std::function<qint64()> now; // seconds since the epoch
    };

    RelayPost(Peer peer, const QString& title, const QByteArray& png, CommunityClient::PostDone done);

    // The bytes the install signs for a request (the relay's protocol): method, target as sent,
    // time, and the SHA-256 of the body.
    static QByteArray signedText(
        const QByteArray& method, const QByteArray& target, const QByteArray& time, const QByteArray& body);

private:
    using Answer = Result<BoundedReply::Answer>;

    void registerInstall();
    void registered(const Answer& answer);
    void send();
    void sent(const Answer& answer);
    void finish(const CommunityClient::PostAnswer& answer);
    NetworkRequestPtr postTo(
        const QNetworkRequest& request, const QByteArray& body, void (RelayPost::*then)(const Answer&));
    QString relayName() const { return m_peer.relay.toString(); }

    Peer m_peer;
    QString m_title;
    QByteArray m_png;
    CommunityClient::PostDone m_done;
    bool m_registeredNow = false;
    NetworkRequestPtr m_step;
};

} // namespace ink
