#pragma once

#include "app/AppContext.h"

namespace ink {

// What main() does: reads the command line, then runs the replay it names without a window, or
// opens the window. Exit codes: 0 done, 1 bad command line, no display for the window, unreadable
// settings or script, 2 a line of the script that cannot run (reported as "line N: why" on standard
// error).
class Launcher {
public:
    static int run(int argc, char** argv, const AppContext::RootFactory& root = {});

private:
    static int replay(AppContext& context);
    static int openWindow(AppContext& context);
};

} // namespace ink
