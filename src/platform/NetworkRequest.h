#pragma once

#include <memory>

namespace ink {

// A network request in flight. Dropping it stops listening: its completion is never delivered, and
// the transfer is abandoned.
class NetworkRequest {
public:
    virtual ~NetworkRequest() = default;
};

using NetworkRequestPtr = std::unique_ptr<NetworkRequest>;

} // namespace ink
