#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace ink {

// A server's check of an OAuth 1.0a HMAC-SHA1 signature, written apart from the app's signer so
// that a shared mistake cannot pass unseen: Qt's percent-encoder and HMAC built by hand on SHA-1.
class OAuthVerifier {
public:
    struct Secrets {
        QByteArray consumerSecret;
        QByteArray tokenSecret;
    };
    using Parameters = QList<std::pair<QByteArray, QByteArray>>; // decoded names and values

    // The signature the request should carry; parameters without oauth_signature.
    static QByteArray expectedSignature(const QByteArray& method, const QByteArray& baseUri,
        const Parameters& parameters, const Secrets& secrets);
    // Whether parameters hold an oauth_signature that matches the others.
    static bool verify(const QByteArray& method, const QByteArray& baseUri, const Parameters& parameters,
        const Secrets& secrets);

    static QByteArray baseString(
        const QByteArray& method, const QByteArray& baseUri, const Parameters& parameters);
    static QByteArray hmacSha1(const QByteArray& key, const QByteArray& message);
};

} // namespace ink
