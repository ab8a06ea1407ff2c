// The signature headers come from anyone. The input holds the three values, one a line. Reading
// never crashes, and what it accepts is exactly canonical: an install id of 32 lower-case hex
// digits, a time whose decimal text is the one sent, a 64-byte signature whose base64 is the one
// sent.
#include "Base64.h"
#include "RelayFuzzSupport.h"
#include "SignatureHeaders.h"

#include <sodium.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using inkvale::relay::SignatureHeaders;
    using inkvale::relay::fuzz::expect;
    static const bool ready = sodium_init() >= 0;
    expect(ready, "libsodium starts");
    std::string_view rest = inkvale::relay::fuzz::input(data, size);
    std::string_view lines[3];
    for (auto& line : lines) {
        const auto end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const auto headers = SignatureHeaders::read(lines[0], lines[1], lines[2]);
    if (!headers)
        return 0;
    expect(SignatureHeaders::isInstallId(headers->install) && headers->install == lines[0], "the install id");
    expect(
        std::to_string(headers->time) == lines[1] && headers->timeText == lines[1], "the time is canonical");
    const std::string signature(
        reinterpret_cast<const char*>(headers->signature.data()), headers->signature.size());
    expect(inkvale::relay::Base64::encode(signature) == lines[2], "the signature's base64 is canonical");
    return 0;
}
