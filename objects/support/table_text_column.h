#pragma once
// One text column of one client-database row, looked up through the
// game-object interface (request 5001).
#include <cstdint>
#include <string>

// Reads column `columnName` of the row of `tableName` whose key is `key` into
// `text`. Only a text column (types 4 and 8) of an existing row is taken; a
// missing row or column, or a value of another type, leaves `text` as it was.
void ReadTableTextColumn(const char* tableName, const char* columnName, std::int32_t key, std::string& text);
