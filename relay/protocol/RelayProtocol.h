#pragma once

// What the relay and its clients agree on: the picture and title a comic may have, the size of a
// post, and how a request is signed. Plain C++ so that both the relay and the app can include it.
#include <cstddef>
#include <string>
#include <string_view>

namespace inkvale::relay_protocol {

// A posted comic is exactly one rendered page.
inline constexpr int pictureWidth = 600;
inline constexpr int pictureHeight = 880;
// The title as the submission dialog allows it: at most this many UTF-16 code units once trimmed.
inline constexpr int maxTitleUnits = 50;
// The whole request body of a post, multipart framing included.
inline constexpr std::size_t maxPostBytes = 4 * 1024 * 1024;
// A signed request's time may be this far from the relay's clock, either way.
inline constexpr long long maxClockSkewSeconds = 5 * 60;
// Comic ids are positive and stay below 2^53, the largest integer every JSON reader keeps exactly.
inline constexpr long long maxComicId = (1LL << 53) - 1;
// The most comics one page of the feed holds, and the count when none is asked for.
inline constexpr int maxFeedLimit = 40;

inline constexpr std::string_view installHeader = "Inkvale-Install";
inline constexpr std::string_view timeHeader = "Inkvale-Time";
inline constexpr std::string_view signatureHeader = "Inkvale-Signature";

// The bytes an install signs with its Ed25519 key: method, request target exactly as sent (path and
// query), the time in decimal seconds since the epoch, and the lower-case hex SHA-256 of the body,
// each on a line of its own after a fixed first line.
inline std::string signedText(
    std::string_view method, std::string_view target, std::string_view time, std::string_view bodySha256Hex)
{
    std::string text = "inkvale-relay-v1\n";
    for (std::string_view part : { method, target, time })
        text.append(part).append("\n");
    text.append(bodySha256Hex);
    return text;
}

} // namespace inkvale::relay_protocol
