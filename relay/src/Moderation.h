#pragma once

#include "Store.h"

#include <ostream>
#include <string>

namespace inkvale::relay {

// The moderation commands: list-reported, hide ID, unhide ID (the comic reviewed and shown
// again), ban INSTALL. Returns the process's exit status: 0 done, 1 no such comic or install,
// 2 a malformed argument.
struct Moderation {
    static int run(Store& store, const std::string& command, const std::string& argument, std::ostream& out,
        std::ostream& err);
};

} // namespace inkvale::relay
