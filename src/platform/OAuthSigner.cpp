/*
 * Builds an OAuth 1.0a signature in stages: address and parameters are normalised, joined with the
 * method into a base string, and hashed with a key made of both secrets. The nonce and timestamp
 * come from the caller, so the same input gives the same signature. A query in the address is not
 * signed unless the caller also passes it among the parameters.
 */
#include "platform/OAuthSigner.h"

#include "platform/PercentEncoding.h"

#include <QMessageAuthenticationCode>
#include <algorithm>

namespace ink {

OAuthSigner::OAuthSigner(OAuthCredentials credentials)
    : m_credentials(std::move(credentials))
{
}

OAuthSigner::Parameters OAuthSigner::protocolParameters(const QByteArray& nonce, qint64 timestamp) const
{
    return {
        { "oauth_consumer_key", m_credentials.consumerKey.toUtf8() },
        { "oauth_nonce", nonce },
        { "oauth_signature_method", "HMAC-SHA1" },
        { "oauth_timestamp", QByteArray::number(timestamp) },
        { "oauth_token", m_credentials.token.toUtf8() },
        { "oauth_version", "1.0" },
    };
}

QByteArray OAuthSigner::signature(
    const QByteArray& method, const QUrl& address, const Parameters& parameters) const
{
    return hmacSha1(
        baseString(method, address, parameters), m_credentials.consumerSecret, m_credentials.tokenSecret);
}

QByteArray OAuthSigner::baseUri(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    QUrl base;
    base.setScheme(scheme);
    base.setHost(address.host().toLower());
    // With https, port 443 is left out and 8443 is kept; port() is -1 when the address names none.
    if (address.port() != -1 && address.port() != defaultPort)
        base.setPort(address.port());
    base.setPath(address.path().isEmpty() ? QStringLiteral("/") : address.path());
    return base.toEncoded();
}

QByteArray OAuthSigner::baseString(
    const QByteArray& method, const QUrl& address, const Parameters& parameters)
{
    // The parameters are encoded a second time here: a space is %20 after the first pass and %2520
    // after this one.
    return method.toUpper() + '&' + PercentEncoding::encode(baseUri(address)) + '&'
        + PercentEncoding::encode(normalisedParameters(parameters));
}

QByteArray OAuthSigner::normalisedParameters(const Parameters& parameters)
{
    Parameters encoded;
    encoded.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        encoded.append({ PercentEncoding::encode(name), PercentEncoding::encode(value) });
    // Sorting must follow the encoding, since the order is that of the encoded bytes. The pairs
    // b="x y", a="2", a="1" come out as a=1&a=2&b=x%20y.
    std::sort(encoded.begin(), encoded.end());
    QByteArray out;
    for (const auto& [name, value] : encoded) {
        if (!out.isEmpty())
            out.append('&');
        out.append(name + '=' + value);
    }
    return out;
}

QByteArray OAuthSigner::hmacSha1(
    const QByteArray& baseString, const QString& consumerSecret, const QString& tokenSecret)
{
    // The '&' stays even when a secret is empty.
    const QByteArray key
        = PercentEncoding::encode(consumerSecret) + '&' + PercentEncoding::encode(tokenSecret);
    return QMessageAuthenticationCode::hash(baseString, key, QCryptographicHash::Sha1).toBase64();
}

} // namespace ink
