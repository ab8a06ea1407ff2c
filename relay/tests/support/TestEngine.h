#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace inkvale::relay::test {

// Where one test's relay keeps its data: a fresh temporary folder, and, when the suite runs on
// PostgreSQL (INKVALE_RELAY_TEST_PG names the file holding the throwaway cluster's address), a
// fresh database in that cluster, dropped afterwards.
class TestEngine {
public:
    TestEngine();
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    static bool onPostgres();
    // The relay's store options: --data, and --database on PostgreSQL.
    std::vector<std::string> storeArguments() const;
    const std::filesystem::path& folder() const { return m_folder; }
    // The picture files the embedded store holds (none on PostgreSQL, which keeps them inside).
    std::vector<std::filesystem::path> pictureFiles() const;

private:
    std::filesystem::path m_folder;
    std::string m_cluster; // the cluster's socket folder
    std::string m_database;
};

} // namespace inkvale::relay::test
