#pragma once

#include "RelayProcess.h"
#include "TestEngine.h"
#include "TestInstall.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace inkvale::relay::test {

// A test with its own relay process on its own store.
class RelayFixture : public ::testing::Test {
public:
    // The JSON error code of a refusal ("" when the body holds none).
    static std::string errorCode(const httplib::Result& result);

protected:
    // Starts (or restarts) the relay with these options besides the store's.
    void startRelay(const std::vector<std::string>& options = {});
    // Stops it as an operator would (SIGTERM); it must exit cleanly, which under the sanitizers also
    // means without a leak or a report.
    void stopRelay();
    void TearDown() override { stopRelay(); }
    RelayProcess& relay() { return *m_relay; }
    std::uint16_t port() const { return m_relay->port(); }

    // A new install, registered.
    std::unique_ptr<TestInstall> newInstall();
    httplib::Client client();
    // The feed page at that query, which must be answered with 200.
    nlohmann::json feed(const std::string& query = "");
    // A moderation command on this test's store.
    RelayProcess::Run moderate(const std::vector<std::string>& command);
    TestEngine m_engine;
    std::vector<std::string> m_options;
    std::unique_ptr<RelayProcess> m_relay;
};

} // namespace inkvale::relay::test
