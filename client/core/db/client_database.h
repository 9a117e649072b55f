#pragma once
// The client database as the game-object interface uses it: tables found by
// name and the rows of a key in the table's row order. The database file
// reader implements it; tests use FakeClientDatabase.
#include <cstdint>
#include <vector>

#include "client/core/db/db_result.h"

class ClientDatabase {
public:
    // The key that stands for every row of a table.
    static constexpr std::int32_t kAllRows = -1;

    virtual ~ClientDatabase() = default;

    // The table of that name, or null when the database has none (the
    // database logs the miss).
    virtual const DBTable* FindTable(const char* name) const = 0;
    // The rows of the table whose key equals `key`, in the table's row order,
    // without the rows the database hides; kAllRows: every such row of the
    // table. Empty for a null table.
    virtual std::vector<const DBRow*> FindRows(const DBTable* table, std::int32_t key) const = 0;
};
