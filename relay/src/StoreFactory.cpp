#include "StoreFactory.h"

#include "SqliteStore.h"

namespace inkvale::relay {

std::unique_ptr<Store> StoreFactory::open(const RelayOptions& options, Purpose purpose)
{
    return std::make_unique<SqliteStore>(options.dataFolder,
        purpose == Purpose::Serve ? SqliteStore::Role::Serve : SqliteStore::Role::Moderate);
}

} // namespace inkvale::relay
