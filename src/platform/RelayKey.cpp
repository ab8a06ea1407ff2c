/*
 * Wraps an Ed25519 key pair from libsodium, keeping only the secret key, from which the public key
 * and the seed are both taken when asked for. Keys come from generate or fromSeed, which start the
 * library first and give nothing if that fails. Moving or destroying a key wipes the bytes left
 * behind.
 */
#include "platform/RelayKey.h"

#include <sodium.h>

namespace ink {

// libsodium is told no buffer lengths for these, so a constant that differed would let it run past
// an array.
static_assert(RelayKey::seedBytes == crypto_sign_SEEDBYTES);
static_assert(RelayKey::publicKeyBytes == crypto_sign_PUBLICKEYBYTES);
static_assert(RelayKey::signatureBytes == crypto_sign_BYTES);
bool RelayKey::startCrypto()
{
    static_assert(sizeof(m_secret) == crypto_sign_SECRETKEYBYTES);
    // sodium_init gives 0 the first time, 1 when already started and -1 on failure; the static
    // keeps the first outcome for the whole run.
    static const bool started = sodium_init() >= 0;
    return started;
}

std::optional<RelayKey> RelayKey::generate()
{
    if (!startCrypto())
        return std::nullopt;
    RelayKey key;
    // Needed by the call but then dropped, as the secret key contains the public one.
    std::array<unsigned char, publicKeyBytes> publicKey {};
    crypto_sign_keypair(publicKey.data(), key.m_secret.data());
    return key;
}

std::optional<RelayKey> RelayKey::fromSeed(const QByteArray& seed)
{
    if (seed.size() != seedBytes || !startCrypto())
        return std::nullopt;
    RelayKey key;
    std::array<unsigned char, publicKeyBytes> publicKey {};
    crypto_sign_seed_keypair(
        publicKey.data(), key.m_secret.data(), reinterpret_cast<const unsigned char*>(seed.constData()));
    return key;
}

RelayKey::RelayKey(RelayKey&& other) noexcept
    : m_secret(other.m_secret)
{
    // Moving an array copies it, so the source must be wiped by hand; a key moved from holds zeros
    // and must not sign.
    sodium_memzero(other.m_secret.data(), other.m_secret.size());
}

RelayKey& RelayKey::operator=(RelayKey&& other) noexcept
{
    m_secret = other.m_secret;
    sodium_memzero(other.m_secret.data(), other.m_secret.size());
    return *this;
}

RelayKey::~RelayKey()
{
    // Unlike a plain memset, this is not optimised away just before the memory is released.
    sodium_memzero(m_secret.data(), m_secret.size());
}

QByteArray RelayKey::publicKey() const
{
    QByteArray key(publicKeyBytes, Qt::Uninitialized);
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(key.data()), m_secret.data());
    return key;
}

QByteArray RelayKey::sign(const QByteArray& message) const
{
    QByteArray signature(signatureBytes, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char*>(message.constData()), std::size_t(message.size()),
        m_secret.data());
    return signature;
}

QByteArray RelayKey::seed() const
{
    QByteArray seed(seedBytes, Qt::Uninitialized);
    crypto_sign_ed25519_sk_to_seed(reinterpret_cast<unsigned char*>(seed.data()), m_secret.data());
    return seed;
}

} // namespace ink
