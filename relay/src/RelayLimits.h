#pragma once

#include "Store.h"

namespace inkvale::relay {

// How much each install and each client address may do; all configurable on the command line.
struct RelayLimits {
    RateLimit postsPerInstall { 10, 60 * 60 };
    RateLimit reportsPerInstall { 50, 24 * 60 * 60 };
    RateLimit registrationsPerAddress { 20, 60 * 60 };
    int reportsToHide = 3;
};

} // namespace inkvale::relay
