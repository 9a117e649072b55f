#include "objects/tables/row_set_readers.h"

#include <cstring>

namespace row_set_readers_detail {

// The row of the first pair of that table (exact name); an empty view when
// no pair has it.
FdbRowView FirstRowOfTable(const std::vector<DBResult>& rows, const char* tableName) {
    if (tableName == nullptr) return FdbRowView{};
    for (const DBResult& pair : rows) {
        if (pair.m_table == nullptr) continue;
        const char* name = pair.m_table->TableName();
        if (name != nullptr && std::strcmp(name, tableName) == 0) return pair.View();
    }
    return FdbRowView{};
}

template <typename Value>
void ReadFirstRow(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                  Value& value) {
    const FdbRowView view = FirstRowOfTable(rows, tableName);
    // The view's readers check the column and its type and leave `value` otherwise.
    if (!view.IsEmpty() && columnName != nullptr) view.Read(columnName, value);
}

}  // namespace row_set_readers_detail

void ReadRowInt32Column(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                        std::int32_t& value) {
    row_set_readers_detail::ReadFirstRow(rows, tableName, columnName, value);
}

void ReadRowInt64Column(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                        std::int64_t& value) {
    row_set_readers_detail::ReadFirstRow(rows, tableName, columnName, value);
}

void ReadRowBoolColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                       bool& value) {
    row_set_readers_detail::ReadFirstRow(rows, tableName, columnName, value);
}

void ReadRowTextColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                       std::string& value) {
    row_set_readers_detail::ReadFirstRow(rows, tableName, columnName, value);
}

void ReadRowWideTextColumn(const std::vector<DBResult>& rows, const char* tableName, const char* columnName,
                           std::u16string& value) {
    row_set_readers_detail::ReadFirstRow(rows, tableName, columnName, value);
}
