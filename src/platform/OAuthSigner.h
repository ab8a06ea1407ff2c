#pragma once

#include "platform/OAuthCredentials.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <utility>

namespace ink {

// OAuth 1.0a request signing with HMAC-SHA1 (RFC 5849, section 3.4). Parameters are held as UTF-8
// names and values before any encoding; the signer encodes them itself.
class OAuthSigner {
public:
    using Parameter = std::pair<QByteArray, QByteArray>;
    using Parameters = QList<Parameter>;

    explicit OAuthSigner(OAuthCredentials credentials);

    // oauth_consumer_key, oauth_nonce, oauth_signature_method, oauth_timestamp, oauth_token and
    // oauth_version, sorted by name.
    Parameters protocolParameters(const QByteArray& nonce, qint64 timestamp) const;
    // The base64 HMAC-SHA1 of the base string, keyed with both secrets.
    QByteArray signature(const QByteArray& method, const QUrl& address, const Parameters& parameters) const;

    // The address without query or fragment, scheme and host in lower case, the port only when it
    // is not the scheme's own (section 3.4.1.2).
    static QByteArray baseUri(const QUrl& address);
    // Method, encoded base URI and the encoded normalised parameters, joined by '&' (section 3.4.1).
    static QByteArray baseString(const QByteArray& method, const QUrl& address, const Parameters& parameters);
    // The parameters encoded and sorted by encoded name, then value, as "name=value" joined by '&'
    // (section 3.4.1.3.2).
    static QByteArray normalisedParameters(const Parameters& parameters);
    static QByteArray hmacSha1(
        const QByteArray& baseString, const QString& consumerSecret, const QString& tokenSecret);

    const OAuthCredentials& credentials() const { return m_credentials; }

private:
    OAuthCredentials m_credentials;
};

} // namespace ink
