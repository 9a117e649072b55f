#pragma once
// The rows of a client-database table as the object caches read them: the
// game-object interface answers request 5030 (key -1: every row of the
// table). An unknown table or no database gives a result without rows.
#include <cstdint>

#include "client/core/db/db_result.h"

FdbQueryResult QueryTableRows(const char* tableName, std::int32_t key = -1);
