#pragma once
// Single values out of the row set that the game-object interface gathers
// for an object template (request 5029): the first pair whose table name
// equals `tableName` exactly (case counts) is read, and only that one. The
// value is written only when that row has the column with a type the reader
// accepts; otherwise it keeps what the caller put there (the default).
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/db/db_result.h"

// Type 1.
void ReadRowInt32Column(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                        std::int32_t& value);
// Type 6.
void ReadRowInt64Column(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                        std::int64_t& value);
// Type 5.
void ReadRowBoolColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                       bool& value);
// Types 4 and 8.
void ReadRowTextColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                       std::string& value);
// Types 4 and 8; each stored byte becomes the character of the same number.
void ReadRowWideTextColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                           std::u16string& value);
