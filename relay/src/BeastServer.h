#pragma once

#include "HttpServer.h"

#include <memory>

namespace inkvale::relay {

// The HTTP server on Boost.Beast: asynchronous sessions with keep-alive on a few threads. Binding
// happens in the constructor, so port() is known before run().
class BeastServer final : public HttpServer {
public:
    BeastServer(const Options& options, HttpHandler handler, RequestLogger logger);
    ~BeastServer() override;

    void run() override;
    void stop() override;
    std::uint16_t port() const override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace inkvale::relay
