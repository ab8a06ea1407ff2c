/*
 * Checks OAuth 1.0 request signing with HMAC-SHA1 against published examples. One shared table of
 * requests feeds both the client's signer and the test server's verifier, and each must arrive at
 * the published signature by itself. The steps that lead to a signature (percent encoding, base
 * address, sorted parameters, protocol parameters) also have tests of their own, so a failure can
 * be traced to the step that caused it.
 */
#include "platform/OAuthSigner.h"
#include "platform/PercentEncoding.h"
#include "support/OAuthVerifier.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// A published request with its inputs and the signature it must get.
struct Vector {
    const char* name;
    QByteArray method;
    // Carries no query: the request's own parameters stand in the list below, next to the protocol
    // ones.
    QUrl address;
    OAuthSigner::Parameters parameters; // request and protocol parameters, without the signature
    OAuthCredentials credentials;
    QByteArray signature;
};

// Built on the first call and kept for the whole run, so references into it stay valid. The order
// matters, as the base string test takes the second entry by its index.
const std::vector<Vector>& vectors()
{
    static const std::vector<Vector> all {
        // Twitter's "Creating a signature" walk-through.
        { "twitter", "POST", QUrl("https://api.twitter.com/1.1/statuses/update.json"),
            { { "status", "Hello Ladies + Gentlemen, a signed OAuth request!" },
                { "include_entities", "true" }, { "oauth_consumer_key", "xvz1evFS4wEEPTGEFPHBog" },
                { "oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg" },
                { "oauth_signature_method", "HMAC-SHA1" }, { "oauth_timestamp", "1318622958" },
                { "oauth_token", "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd" },
                { "oauth_version", "1.0" } },
            { "xvz1evFS4wEEPTGEFPHBog", "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd",
                "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE" },
            "hCtSmYh+iHYCEqBWrE7C7hYmtUk=" },
        // RFC 5849, section 1.2: the printer's photo request.
        { "rfc5849", "GET", QUrl("http://photos.example.net/photos"),
            { { "file", "vacation.jpg" }, { "size", "original" },
                { "oauth_consumer_key", "dpx95u4j0o4d8s18" }, { "oauth_token", "nnpp935s01sl7vtp" },
                { "oauth_signature_method", "HMAC-SHA1" }, { "oauth_timestamp", "137131202" },
                { "oauth_nonce", "chapoH" } },
            { "dpx95u4j0o4d8s18", "kd94hf93k423kf44", "nnpp935s01sl7vtp", "pfkkdhi9sl3r4s00" },
            "MdpQcU8iPSUjWoN/UDMsK2sui9I=" },
    };
    return all;
}

TEST(PercentEncoding, KeepsOnlyTheUnreservedCharacters)
{
    // A space must become %20 and not "+", and a real "+" becomes %2B. The characters ! * ' ( )
    // are encoded too, though many URL encoders leave them alone; a single one left as it is would
    // change the signature.
    const std::pair<QString, QByteArray> cases[] {
        { QStringLiteral("AZaz09-._~"), "AZaz09-._~" },
        { QStringLiteral("a b+c*d!e'f(g)h"), "a%20b%2Bc%2Ad%21e%27f%28g%29h" },
        { QStringLiteral("%/?&=:,\""), "%25%2F%3F%26%3D%3A%2C%22" },
        { QString::fromUtf8("قط"), "%D9%82%D8%B7" }, // UTF-8 bytes, upper-case digits
        { QString::fromUtf8("\xF0\x9F\x98\x80"), "%F0%9F%98%80" }, // outside the basic plane
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PercentEncoding::encode(text), expected) << text.toStdString();
}

TEST(OAuthSigner, SignsThePublishedExamples)
{
    // The table lists parameters unsorted, with "status" ahead of "include_entities", so the
    // signer has to put them in order itself.
    for (const Vector& vector : vectors()) {
        const OAuthSigner signer(vector.credentials);
        EXPECT_EQ(signer.signature(vector.method, vector.address, vector.parameters), vector.signature)
            << vector.name;
    }
    const Vector& rfc = vectors()[1];
    // Method, address and parameters are joined by two plain "&". The parameter text is encoded
    // once more as a whole, so its own "=" and "&" show up as %3D and %26. "size" comes second in
    // the table but last here, because the names are sorted.
    EXPECT_EQ(OAuthSigner::baseString(rfc.method, rfc.address, rfc.parameters),
        "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
        "3Ddpx95u4j0o4d8s18"
        "%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202"
        "%26oauth_token%3Dnnpp935s01sl7vtp%26size%3Doriginal");
}

TEST(OAuthSigner, BaseUriDropsTheSchemesOwnPortAndLowersSchemeAndHost)
{
    // A port is dropped only when it is the default of its own scheme: 443 goes with https, while
    // 80 stays with https and goes with http. The query and the fragment are cut off, and an empty
    // path becomes "/".
    const std::pair<const char*, QByteArray> cases[] {
        { "HTTPS://API.Example.COM:443/1.1/a.json?x=1#f", "https://api.example.com/1.1/a.json" },
        { "http://example.com:80/r", "http://example.com/r" },
        { "http://127.0.0.1:8080/r", "http://127.0.0.1:8080/r" },
        { "https://example.com:80/r", "https://example.com:80/r" },
        { "https://example.com", "https://example.com/" },
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(OAuthSigner::baseUri(QUrl(address)), expected) << address;
}

// Names sort before values, and by their encoded form, so that "a" comes before "a-b" and the
// value decides between repeats.
TEST(OAuthSigner, NormalisesParametersByEncodedNameThenValue)
{
    // Sorting whole "name=value" strings would go wrong here: "-" comes before "=", which would
    // put "a-b=x" ahead of "a=z". Within the two "a" entries, "y%20y" comes before "z".
    const OAuthSigner::Parameters parameters { { "b", "2" }, { "a-b", "x" }, { "a", "z" }, { "a", "y y" },
        { "c@", "1" }, { "c", "1" } };
    EXPECT_EQ(OAuthSigner::normalisedParameters(parameters), "a=y%20y&a=z&a-b=x&b=2&c=1&c%40=1");
}

TEST(OAuthSigner, ProtocolParametersCarryTheConsumerKeyTokenNonceAndTime)
{
    const OAuthSigner signer({ "key", "consumer secret", "token", "token secret" });
    // The consumer key and token are sent, but neither secret may appear among the parameters. The
    // comparison also covers their order.
    const OAuthSigner::Parameters expected { { "oauth_consumer_key", "key" }, { "oauth_nonce", "n0nce" },
        { "oauth_signature_method", "HMAC-SHA1" }, { "oauth_timestamp", "1700000000" },
        { "oauth_token", "token" }, { "oauth_version", "1.0" } };
    EXPECT_EQ(signer.protocolParameters("n0nce", 1700000000), expected);
}

// The test server's verifier must itself be right before it can vouch for the client.
TEST(OAuthVerifier, AcceptsThePublishedExamplesAndNothingAltered)
{
    for (const Vector& vector : vectors()) {
        const OAuthVerifier::Secrets secrets { vector.credentials.consumerSecret.toUtf8(),
            vector.credentials.tokenSecret.toUtf8() };
        const QByteArray uri = vector.address.toEncoded();
        EXPECT_EQ(OAuthVerifier::expectedSignature(vector.method, uri, vector.parameters, secrets),
            vector.signature)
            << vector.name;
        OAuthVerifier::Parameters signedParameters = vector.parameters;
        // Added at the end, so that the first entry, changed below, is still a request parameter
        // and not the signature.
        signedParameters.append({ "oauth_signature", vector.signature });
        EXPECT_TRUE(OAuthVerifier::verify(vector.method, uri, signedParameters, secrets)) << vector.name;

        OAuthVerifier::Parameters altered = signedParameters;
        // One more character in a signed value, "vacation.jpg!" for the second example, must make
        // the old signature invalid.
        altered[0].second += "!";
        EXPECT_FALSE(OAuthVerifier::verify(vector.method, uri, altered, secrets)) << vector.name;
        // The parameters are intact and only the consumer secret differs, so this refusal depends
        // on the key alone.
        EXPECT_FALSE(
            OAuthVerifier::verify(vector.method, uri, signedParameters, { "wrong", secrets.tokenSecret }))
            << vector.name;
        // The same request without any signature must be refused as well.
        EXPECT_FALSE(OAuthVerifier::verify(vector.method, uri, vector.parameters, secrets)) << vector.name;
    }
}

} // namespace
} // namespace ink
