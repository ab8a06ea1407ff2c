/*
 * Gives a test a randomly named temporary folder and, when a cluster is configured, a database
 * with a random name of its own. The constructor makes them, storeArguments turns them into relay
 * options, and the destructor removes them. An empty m_database marks the embedded store.
 */
#include "TestEngine.h"

#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <sodium.h>
#include <stdexcept>

namespace inkvale::relay::test {

namespace fs = std::filesystem;

namespace {

std::string clusterFolder()
{
    const char* file = std::getenv("INKVALE_RELAY_TEST_PG");
    if (!file || !*file)
        return {};
    std::ifstream in(file);
    std::string folder;
    std::getline(in, folder);
    // A file that cannot be opened also ends here, since getline then leaves the folder empty;
    // falling back to the embedded store would hide the mistake.
    if (folder.empty())
        throw std::runtime_error(std::string("no cluster address in ") + file);
    return folder;
}

void adminCommand(const std::string& cluster, const std::string& sql)
{
    // Goes through the postgres database, because a session cannot drop the database it is
    // connected to.
    const std::string address = "host=" + cluster + " user=relay dbname=postgres";
    PGconn* connection = PQconnectdb(address.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    // A failed connection gives a null result, which libpq reports as a fatal error, so it throws
    // below too.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied now, as PQfinish frees libpq's own text.
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!ok)
        throw std::runtime_error(sql + ": " + message);
}

std::string randomName()
{
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

} // namespace

bool TestEngine::onPostgres()
{
    return !clusterFolder().empty();
}

TestEngine::TestEngine()
    : m_folder(fs::temp_directory_path() / ("inkvale-relay-test-" + randomName()))
    , m_cluster(clusterFolder())
{
    fs::create_directories(m_folder);
    if (!m_cluster.empty()) {
        m_database = "relay_test_" + randomName();
        adminCommand(m_cluster, "CREATE DATABASE " + m_database);
    }
}

TestEngine::~TestEngine()
{
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
    if (!m_database.empty()) {
        try {
            // FORCE ends sessions still open on the database, which would otherwise block the
            // drop.
            adminCommand(m_cluster, "DROP DATABASE " + m_database + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes away with the suite anyway.
        }
    }
}

std::vector<std::string> TestEngine::storeArguments() const
{
    if (m_database.empty())
        return { "--data", m_folder.string() };
    // The socket folder's slashes do not fit the host part of the URI, so it goes in the query.
    return { "--data", m_folder.string(), "--database",
        "postgresql:///" + m_database + "?host=" + m_cluster + "&user=relay" };
}

std::vector<fs::path> TestEngine::pictureFiles() const
{
    std::vector<fs::path> files;
    const fs::path pictures = m_folder / "pictures";
    if (fs::exists(pictures))
        for (const auto& entry : fs::directory_iterator(pictures))
            files.push_back(entry.path());
    return files;
}

} // namespace inkvale::relay::test
