/*
 * Recomputes an OAuth 1.0a signature from decoded parameters and compares it with the one the
 * request carried. verify() sets the carried signature aside, expectedSignature() derives the key
 * and the base string, and hmacSha1() turns both into the digest that is compared as base64.
 */
#include "support/OAuthVerifier.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <algorithm>

namespace ink {

namespace {

// Qt keeps exactly the unreserved set as it is and writes upper-case digits.
QByteArray encoded(const QByteArray& raw)
{
    return raw.toPercentEncoding();
}

} // namespace

QByteArray OAuthVerifier::baseString(
    const QByteArray& method, const QByteArray& baseUri, const Parameters& parameters)
{
    Parameters pairs;
    for (const auto& [name, value] : parameters)
        pairs.append({ encoded(name), encoded(value) });
    // The order is that of the encoded bytes, with the value deciding between equal names: b=0,
    // a=2, a=1 becomes a=1&a=2&b=0.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    QByteArrayList joined;
    for (const auto& [name, value] : pairs)
        joined.append(name + "=" + value);
    // The joined pairs are encoded a second time, so that their separators differ from the outer
    // ones: a=1&b=2 becomes a%3D1%26b%3D2, and a space, already %20, becomes %2520.
    return QByteArrayList { method, encoded(baseUri), encoded(joined.join('&')) }.join('&');
}

QByteArray OAuthVerifier::hmacSha1(const QByteArray& key, const QByteArray& message)
{
    constexpr int blockSize = 64;
    // HMAC works on a key of exactly one 64-byte SHA-1 block. A longer key is replaced by its
    // 20-byte hash, then either kind is filled up with zero bytes.
    QByteArray block = key.size() > blockSize ? QCryptographicHash::hash(key, QCryptographicHash::Sha1) : key;
    block = block.leftJustified(blockSize, '\0');
    QByteArray inner(blockSize, 0), outer(blockSize, 0);
    for (int i = 0; i < blockSize; ++i) {
        inner[i] = char(block[i] ^ 0x36);
        outer[i] = char(block[i] ^ 0x5c);
    }
    const QByteArray innerHash = QCryptographicHash::hash(inner + message, QCryptographicHash::Sha1);
    return QCryptographicHash::hash(outer + innerHash, QCryptographicHash::Sha1);
}

QByteArray OAuthVerifier::expectedSignature(
    const QByteArray& method, const QByteArray& baseUri, const Parameters& parameters, const Secrets& secrets)
{
    // Encoding turns an & inside a secret into %26, so the joining one stays unambiguous. It is
    // present even when the token secret is empty.
    const QByteArray key = encoded(secrets.consumerSecret) + "&" + encoded(secrets.tokenSecret);
    return hmacSha1(key, baseString(method, baseUri, parameters)).toBase64();
}

bool OAuthVerifier::verify(
    const QByteArray& method, const QByteArray& baseUri, const Parameters& parameters, const Secrets& secrets)
{
    Parameters others;
    QByteArrayList signatures;
    for (const auto& parameter : parameters) {
        if (parameter.first == "oauth_signature")
            signatures.append(parameter.second);
        else
            others.append(parameter);
    }
    // A missing signature fails, and so does a repeated one, even if one of the copies is right.
    return signatures.size() == 1
        && signatures.front() == expectedSignature(method, baseUri, others, secrets);
}

} // namespace ink
