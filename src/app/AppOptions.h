#pragma once

#include <QString>
#include <optional>

namespace ink {

// What the command line asks for. The folders and the settings file apply to the windowed app and to
// a replay alike; an empty string means the platform's standard location.
struct AppOptions {
    QString replayFile; // empty: open the window
    QString dataDir;
    QString documentsDir;
    QString configFile;
    std::optional<quint64> seed; // none: a seed from the system

    bool isReplay() const { return !replayFile.isEmpty(); }
};

} // namespace ink
