/*
 * Reads the three signing headers into one value, or gives nothing at all. The overload for a
 * request makes sure all three are there and hands their text to the other, which checks only
 * their form: whether the install exists and the signature holds is for the caller to find out.
 */
#include "SignatureHeaders.h"

#include "Base64.h"
#include "Decimal.h"
#include "RelayProtocol.h"

namespace inkvale::relay {

namespace protocol = inkvale::relay_protocol;

namespace {

// Twelve digits reach past the year 33000; more can only be an overflow attempt.
constexpr std::int64_t maxTime = 999'999'999'999;

} // namespace

// Upper-case digits are refused, so an id has just one spelling.
bool SignatureHeaders::isInstallId(std::string_view text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<SignatureHeaders> SignatureHeaders::read(const HttpRequest& request)
{
    const std::string names[] = { std::string(protocol::installHeader), std::string(protocol::timeHeader),
        std::string(protocol::signatureHeader) };
    for (const auto& name : names)
        if (!request.hasHeader(name))
            return std::nullopt;
    return read(request.header(names[0]), request.header(names[1]), request.header(names[2]));
}

std::optional<SignatureHeaders> SignatureHeaders::read(
    std::string_view install, std::string_view time, std::string_view signature)
{
    const auto seconds = Decimal::parse(time, maxTime);
    const auto bytes = Base64::decode(signature);
    // Exactly 64 bytes must come out of the base64, because the copy below fills a fixed array
    // without a check of its own.
    if (!isInstallId(install) || !seconds || !bytes || bytes->size() != 64)
        return std::nullopt;
    SignatureHeaders headers;
    headers.install = std::string(install);
    headers.timeText = std::string(time);
    headers.time = *seconds;
    std::copy(bytes->begin(), bytes->end(), headers.signature.begin());
    return headers;
}

} // namespace inkvale::relay
