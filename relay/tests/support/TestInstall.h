#pragma once

#include <httplib.h>
#include <memory>
#include <string>

namespace inkvale::relay::test {

// One install as the app would be: an Ed25519 key pair, registered with the relay, signing its
// posts and reports.
class TestInstall {
public:
    explicit TestInstall(std::uint16_t port);

    // Registers the key; the id the relay gave (empty when it refused).
    std::string registerKey();
    const std::string& id() const { return m_id; }
    void setId(std::string id) { m_id = std::move(id); }
    std::string publicKeyBase64() const;

    struct Signed {
        std::string install;
        std::string time;
        std::string signature;
    };
    // The three signature headers for a request, at `time` (default: now).
    Signed sign(const std::string& method, const std::string& target, const std::string& body,
        long long time = 0) const;
    httplib::Headers headers(const Signed& signature) const;

    // A multipart body with these fields, in order, and its content type. The boundary is drawn
    // afresh unless given, as a client draws it, so that no two posts are the same bytes.
    static std::pair<std::string, std::string> form(
        const std::vector<std::pair<std::string, std::string>>& fields, std::string boundary = {});
    static constexpr const char* fixedBoundary = "inkvale-test-boundary-7f3a";

    httplib::Result post(const std::string& title, const std::string& png);
    httplib::Result postBody(const std::string& body, const std::string& contentType, long long time = 0);
    httplib::Result report(long long comic, long long time = 0);

    httplib::Client& client() { return *m_client; }
    // A fresh connection, to this port (a restarted relay) or the same one.
    void reconnect(std::uint16_t port = 0);
    static long long now();

private:
    std::uint16_t m_port;
    std::unique_ptr<httplib::Client> m_client;
    unsigned char m_publicKey[32];
    unsigned char m_secretKey[64];
    std::string m_id;
};

} // namespace inkvale::relay::test
