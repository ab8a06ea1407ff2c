/*
 * Runs one relay at a time on the test's store and hands out clients for its current port. Each
 * start first stops the relay before it and passes the same store again, so a test can check what
 * outlives a restart.
 */
#include "RelayFixture.h"

namespace inkvale::relay::test {

void RelayFixture::stopRelay()
{
    // After kill() or stop() the pid is -1, and a signal sent to pid -1 would go to every process
    // the user may signal.
    if (!m_relay || m_relay->pid() < 0)
        return;
    const int status = m_relay->stop();
    EXPECT_EQ(status, 0) << "the relay did not exit cleanly:\n" << m_relay->log();
    m_relay.reset();
}

void RelayFixture::startRelay(const std::vector<std::string>& options)
{
    // The old process must be gone before a new one opens the same store.
    stopRelay();
    m_options = options;
    auto arguments = m_engine.storeArguments();
    arguments.insert(arguments.end(), options.begin(), options.end());
    m_relay = std::make_unique<RelayProcess>(arguments, m_engine.folder() / "relay.log");
}

std::unique_ptr<TestInstall> RelayFixture::newInstall()
{
    auto install = std::make_unique<TestInstall>(port());
    EXPECT_FALSE(install->registerKey().empty());
    return install;
}

httplib::Client RelayFixture::client()
{
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(30, 0);
    return client;
}

nlohmann::json RelayFixture::feed(const std::string& query)
{
    auto result = client().Get("/v1/comics" + query);
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

RelayProcess::Run RelayFixture::moderate(const std::vector<std::string>& command)
{
    auto arguments = m_engine.storeArguments();
    arguments.insert(arguments.end(), command.begin(), command.end());
    return RelayProcess::command(arguments);
}

std::string RelayFixture::errorCode(const httplib::Result& result)
{
    if (!result)
        return "(no answer)";
    const auto body = nlohmann::json::parse(result->body, nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "";
}

} // namespace inkvale::relay::test
