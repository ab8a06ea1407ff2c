#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace ink {

// An install's Ed25519 key pair, which signs its requests to the community relay. The secret half
// is held here and in the key file only: nothing prints it, it is never sent, and it is wiped from
// memory when the key goes.
class RelayKey {
public:
    static constexpr int seedBytes = 32;
    static constexpr int publicKeyBytes = 32;
    static constexpr int signatureBytes = 64;

    // A fresh key from the system's randomness; none only when the crypto library cannot start.
    static std::optional<RelayKey> generate();
    // The key a seed stands for; none when the seed is not seedBytes long.
    static std::optional<RelayKey> fromSeed(const QByteArray& seed);

    RelayKey(RelayKey&& other) noexcept;
    RelayKey& operator=(RelayKey&& other) noexcept;
    RelayKey(const RelayKey&) = delete;
    RelayKey& operator=(const RelayKey&) = delete;
    ~RelayKey();

    QByteArray publicKey() const;
    // The detached signature of the message.
    QByteArray sign(const QByteArray& message) const;
    // What the key file holds, from which fromSeed makes this key again.
    QByteArray seed() const;

private:
    RelayKey() = default;
    static bool startCrypto();

    std::array<unsigned char, 64> m_secret {}; // the seed, then the public key
};

} // namespace ink
