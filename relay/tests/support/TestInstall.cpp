/*
 * Acts as a relay client on the loopback address. A post or report goes through sign, which signs
 * the method, target, time and body hash with the secret key, and then through headers, which
 * carries the result along with the request. registerKey, or setId, has to come first for the
 * install header to hold an id; signing itself works without one.
 */
#include "TestInstall.h"

#include "RelayProtocol.h"

#include <chrono>
#include <sodium.h>

namespace inkvale::relay::test {

namespace protocol = inkvale::relay_protocol;

namespace {

std::string base64(const unsigned char* bytes, std::size_t size)
{
    // The macro counts the closing NUL, which pop_back removes: a 32-byte key needs 45 bytes here
    // and gives 44 characters.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::string sha256Hex(const std::string& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace

TestInstall::TestInstall(std::uint16_t port)
    : m_port(port)
{
    crypto_sign_keypair(m_publicKey, m_secretKey);
    reconnect();
}

void TestInstall::reconnect(std::uint16_t port)
{
    if (port)
        m_port = port;
    // Destroys the previous client, so a reference taken earlier from client() must not be used
    // after this.
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_client->set_read_timeout(30, 0);
}

long long TestInstall::now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string TestInstall::publicKeyBase64() const
{
    return base64(m_publicKey, sizeof m_publicKey);
}

std::string TestInstall::registerKey()
{
    // Base64 has no quotes or backslashes, so the key needs no JSON escaping.
    const auto result
        = m_client->Post("/v1/installs", "{\"publicKey\":\"" + publicKeyBase64() + "\"}", "application/json");
    // Forgets the earlier id first, so that a refusal or a failed connection returns an empty one.
    m_id.clear();
    if (result && result->status == 201) {
        // Takes the first string value in the reply, with no space after the colon: in
        // {"id":"abc"} the match is at 5, the value starts at 7 and the next quote is at 10.
        const auto start = result->body.find(":\"") + 2;
        m_id = result->body.substr(start, result->body.find('"', start) - start);
    }
    return m_id;
}

TestInstall::Signed TestInstall::sign(
    const std::string& method, const std::string& target, const std::string& body, long long time) const
{
    // Zero stands for the current time; a test passes another value to sign as if at that moment.
    const std::string when = std::to_string(time ? time : now());
    const std::string text = protocol::signedText(method, target, when, sha256Hex(body));
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), m_secretKey);
    return { m_id, when, base64(signature, sizeof signature) };
}

httplib::Headers TestInstall::headers(const Signed& signature) const
{
    return { { std::string(protocol::installHeader), signature.install },
        { std::string(protocol::timeHeader), signature.time },
        { std::string(protocol::signatureHeader), signature.signature } };
}

// Values go in byte for byte, so a PNG is carried unchanged, but a boundary given by the caller
// must not occur in them. The body and content type belong together, as both name the same
// boundary.
std::pair<std::string, std::string> TestInstall::form(
    const std::vector<std::pair<std::string, std::string>>& fields, std::string boundary)
{
    if (boundary.empty()) {
        unsigned char bytes[12];
        randombytes_buf(bytes, sizeof bytes);
        char hex[sizeof bytes * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
        boundary = std::string("inkvale-") + hex;
    }
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
            + "\r\n";
    body += "--" + boundary + "--\r\n";
    return { body, "multipart/form-data; boundary=" + boundary };
}

httplib::Result TestInstall::postBody(const std::string& body, const std::string& contentType, long long time)
{
    // Signs the same string it sends, since the signature covers the body's hash.
    return m_client->Post(
        "/v1/comics", headers(sign("POST", "/v1/comics", body, time)), body, contentType.c_str());
}

httplib::Result TestInstall::post(const std::string& title, const std::string& png)
{
    const auto [body, type] = form({ { "title", title }, { "picture", png } });
    return postBody(body, type);
}

httplib::Result TestInstall::report(long long comic, long long time)
{
    const std::string target = "/v1/comics/" + std::to_string(comic) + "/report";
    // The report has no body, so the hash signed is that of the empty string.
    return m_client->Post(target, headers(sign("POST", target, "", time)), "", "application/octet-stream");
}

} // namespace inkvale::relay::test
