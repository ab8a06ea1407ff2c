#pragma once

#include "RelayOptions.h"
#include "Store.h"

#include <memory>

namespace inkvale::relay {

// The store the command line names: PostgreSQL for --database, else SQLite under --data.
struct StoreFactory {
    enum class Purpose { Serve, Moderate };
    static std::unique_ptr<Store> open(const RelayOptions& options, Purpose purpose);
};

} // namespace inkvale::relay
