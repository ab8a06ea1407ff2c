#pragma once

#include <QLockFile>
#include <QString>
#include <optional>

namespace ink {

// Holds the data folder for one run of the app, so that two runs never save their comics over each
// other's. The lock is a file in the folder, which is made if it is missing; a lock left by a run
// that has ended (a crash, a kill) is taken over, however old, and one held by a running app is
// never, however long it has run.
class DataFolderLock {
public:
    static constexpr const char* fileName = "inkvale.lock";

    explicit DataFolderLock(const QString& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Nothing while the lock is held; otherwise one line saying why not.
    const std::optional<QString>& refusal() const { return m_refusal; }

private:
    QLockFile m_lock;
    std::optional<QString> m_refusal;
};

} // namespace ink
