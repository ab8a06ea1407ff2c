#pragma once

#include "app/AppContext.h"

#include <QTemporaryDir>
#include <optional>
namespace ink {

// What main() does: reads the command line, then runs the replay it names without a window, or
// opens the window. A replay given no data or documents folder runs in fresh temporary ones, removed
// at its end. Exit codes: 0 done, 1 bad command line, no display for the window, unreadable settings
// or script, a data folder another run of the app holds, 2 a line of the script that cannot run (reported as
// "line N: why" on standard error).
class Launcher {
public:
    static int run(int argc, char** argv, const AppContext::RootFactory& root = {});

private:
    static int replay(AppContext& context);
    static int openWindow(AppContext& context);
    // An empty folder becomes a fresh temporary one, which the scratch holds.
    static void useScratch(QString& folder, std::optional<QTemporaryDir>& scratch);
};

} // namespace ink
