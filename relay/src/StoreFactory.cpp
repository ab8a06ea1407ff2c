/*
 * Opens PostgreSQL when the options name a database, asking for one more than the serving threads,
 * or 1 for moderation, and otherwise SQLite over the data folder in the matching role.
 */
#include "StoreFactory.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace inkvale::relay {

std::unique_ptr<Store> StoreFactory::open(const RelayOptions& options, Purpose purpose)
{
    if (!options.database.empty())
        return std::make_unique<PostgresStore>(
            options.database, purpose == Purpose::Serve ? options.threads + 1 : 1);
    return std::make_unique<SqliteStore>(options.dataFolder,
        purpose == Purpose::Serve ? SqliteStore::Role::Serve : SqliteStore::Role::Moderate);
}

} // namespace inkvale::relay
