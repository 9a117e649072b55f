#include "client/core/db/fake_database_testutil.h"

#include <algorithm>
#include <cstring>

#include "client/core/requests/requests_5000.h"

const char* FakeDBTable::ColumnName(std::uint32_t column) const {
    return column < m_columns.size() ? m_columns[column].c_str() : nullptr;
}

std::uint32_t FakeDBTable::ColumnType(std::uint32_t column) const {
    if (column >= m_columns.size()) return 0;
    auto found = m_columnTypes.find(m_columns[column]);
    return found == m_columnTypes.end() ? 0 : found->second;
}

std::uint32_t FakeDBTable::FieldCount(const DBRow* row) const {
    return row ? static_cast<std::uint32_t>(m_columns.size()) : 0;
}

bool FakeDBTable::FieldAt(const DBRow* row, std::uint32_t index, DBField& out) const {
    if (!row || index >= m_columns.size()) return false;
    auto found = row->fields.find(m_columns[index]);
    out = found == row->fields.end() ? DBField{} : found->second;
    if (index == 0 && found == row->fields.end()) {
        out.type = DBField::kInteger;
        out.word = static_cast<std::uint32_t>(row->key);
    }
    return true;
}

DBRow& FakeDBTable::AddRow(std::int32_t key) {
    m_rows.push_back(std::make_unique<DBRow>());
    m_rows.back()->key = key;
    return *m_rows.back();
}

void FakeDBTable::SetInteger(DBRow& row, const std::string& column, std::int32_t value) {
    DBField& field = row.fields[column];
    field.type = DBField::kInteger;
    field.word = static_cast<std::uint32_t>(value);
}

void FakeDBTable::SetFloat(DBRow& row, const std::string& column, float value) {
    DBField& field = row.fields[column];
    field.type = DBField::kFloat;
    std::memcpy(&field.word, &value, sizeof value);
}

void FakeDBTable::SetText(DBRow& row, const std::string& column, const std::string& value) {
    row.texts.push_back(value);
    DBField& field = row.fields[column];
    field.type = DBField::kText;
    field.text = row.texts.back().c_str();
}

FakeGameObjDatabase::FakeGameObjDatabase()
    : m_interface(ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) { return Answer(message); }) {
}

FakeDBTable& FakeClientDatabase::AddTable(const std::string& name, std::vector<std::string> columns) {
    m_tables[name] = std::make_unique<FakeDBTable>(name, std::move(columns));
    return *m_tables[name];
}

const DBTable* FakeClientDatabase::LookupTable(const char* name) const {
    if (!name) return nullptr;
    auto found = m_tables.find(name);
    return found == m_tables.end() ? nullptr : found->second.get();
}

namespace {

const FakeDBTable* HeldTable(const std::map<std::string, std::unique_ptr<FakeDBTable>>& tables,
                             const DBTable* table) {
    for (const auto& [name, held] : tables) {
        if (held.get() == table) return held.get();
    }
    return nullptr;
}

// The row at or after `index` that carries the key; sets the cursor on it.
const DBRow* FakeRowFrom(const FakeDBTable* table, std::int32_t key, std::size_t index, DBRowCursor& cursor) {
    cursor = DBRowCursor{};
    if (!table) return nullptr;
    for (; index < table->m_rows.size(); ++index) {
        const DBRow* row = table->m_rows[index].get();
        if (key != ClientDatabase::kAllRows && row->key != key) continue;
        cursor.bucket = static_cast<std::uint32_t>(index);
        cursor.node = row;
        return row;
    }
    return nullptr;
}

}  // namespace

const DBRow* FakeClientDatabase::FirstRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const {
    return FakeRowFrom(HeldTable(m_tables, table), key, 0, cursor);
}

const DBRow* FakeClientDatabase::NextRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const {
    if (!cursor.node) return nullptr;
    return FakeRowFrom(HeldTable(m_tables, table), key, cursor.bucket + std::size_t{1}, cursor);
}

const DBRow* FakeClientDatabase::FindRow(const DBTable* table, std::int32_t key) const {
    DBRowCursor cursor;
    return FirstRow(table, key, cursor);
}

std::uint32_t FakeClientDatabase::CountRows(const DBTable* table, std::int32_t key) const {
    std::uint32_t count = 0;
    for (FdbRowIterator it(this, table, key); it != FdbQueryResult::End(); ++it) ++count;
    return count;
}

bool FakeGameObjDatabase::Answer(InterfaceMessage* message) {
    if (message->m_id != DBTableQueryRequest::kId) return false;
    ++m_queries;
    auto& request = static_cast<DBTableQueryRequest&>(*message);
    if (!m_loaded) {
        request.m_result = DBResult{};
        return false;
    }
    if (!request.m_firstRow && request.m_key == -1) return true;
    auto table = m_tables.find(request.m_tableName);
    if (table == m_tables.end()) {
        request.m_result = DBResult{};
        return true;
    }
    request.m_result.m_table = table->second.get();
    request.m_result.m_row = nullptr;
    for (const auto& row : table->second->m_rows) {
        if (request.m_firstRow || row->key == request.m_key) {
            request.m_result.m_row = row.get();
            break;
        }
    }
    return true;
}
