/*
 * Decides whether a signed request may go on, stopping at the first test that fails. The headers
 * and the clock are judged before the store is asked for the install, whose stored key then
 * verifies the signature. Remembering the signature comes last, so a request refused earlier does
 * not use it up.
 */
#include "SignedRequestCheck.h"

#include "Base64.h"
#include "JsonError.h"
#include "RelayProtocol.h"
#include "SignatureHeaders.h"

#include <sodium.h>

namespace inkvale::relay {

namespace protocol = inkvale::relay_protocol;

namespace {

// The buffer holds two digits for each byte and the closing zero that sodium_bin2hex writes.
std::string sha256Hex(std::string_view bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool signatureHolds(const SignatureHeaders& headers, const HttpRequest& request, const Install& install)
{
    const auto key = Base64::decode(install.publicKey);
    // The verify call takes no key length, so a key of another size must be stopped here.
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    const std::string text
        = protocol::signedText(request.method, request.target, headers.timeText, sha256Hex(request.body));
    return crypto_sign_verify_detached(headers.signature.data(),
               reinterpret_cast<const unsigned char*>(text.data()), text.size(),
               reinterpret_cast<const unsigned char*>(key->data()))
        == 0;
}

} // namespace

std::variant<Install, HttpResponse> SignedRequestCheck::check(
    const HttpRequest& request, Store& store, std::int64_t now)
{
    const auto headers = SignatureHeaders::read(request);
    if (!headers)
        return jsonError(401, "unsigned", "the request needs well-formed signature headers");
    // The difference is tested both ways, since a client's clock may run ahead or behind; one
    // exactly at the limit passes.
    const std::int64_t skew = headers->time - now;
    if (skew > protocol::maxClockSkewSeconds || -skew > protocol::maxClockSkewSeconds)
        return jsonError(401, "clock_skew", "the request's time is more than five minutes off");
    const auto install = store.install(headers->install);
    if (!install)
        return jsonError(401, "unknown_install", "no install has that id");
    if (install->banned)
        return jsonError(403, "banned", "this install may no longer post or report");
    if (!signatureHolds(*headers, request, *install))
        return jsonError(401, "bad_signature", "the signature does not match the request");
    // The decoded bytes are hashed, not the header's text, so the memory does not hang on how the
    // base64 was written.
    const std::string seen = sha256Hex(std::string_view(
        reinterpret_cast<const char*>(headers->signature.data()), headers->signature.size()));
    // Looking up and recording are one call, so of two equal requests arriving together only one
    // gets through.
    if (!store.rememberSignature(seen, now, rememberSeconds))
        return jsonError(409, "replayed", "this signature has been used before");
    return *install;
}

} // namespace inkvale::relay
