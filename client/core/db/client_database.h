#pragma once
// The client database as the game-object interface uses it: tables found by
// name and the rows of a key in the table's row order. The database file
// (DataCache, resources/fdb) implements it; tests use FakeClientDatabase.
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
    virtual const DBTable* LookupTable(const char* name) const = 0;

    // The walk over the rows of a key (kAllRows: the whole table) that the
    // row iterator drives: FirstRow places the cursor on the first row that
    // is not hidden, NextRow moves it on to the next one. Both give the row,
    // or null (with a null cursor node) at the end.
    virtual const DBRow* FirstRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const = 0;
    virtual const DBRow* NextRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const = 0;
    // The first row of the key, hidden or not; null when none.
    virtual const DBRow* FindRow(const DBTable* table, std::int32_t key) const = 0;
    // The rows of the key (kAllRows: of the table), hidden rows included.
    virtual std::uint32_t CountRows(const DBTable* table, std::int32_t key) const = 0;

    // The rows of the table whose key equals `key`, in the table's row order,
    // without the rows the database hides; kAllRows: every such row of the
    // table. Empty for a null table.
    std::vector<const DBRow*> FindRows(const DBTable* table, std::int32_t key) const;
};
