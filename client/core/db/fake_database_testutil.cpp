#include "client/core/db/fake_database_testutil.h"

#include <algorithm>

#include "client/core/requests/requests_5000.h"

const DBField* FakeDBTable::FindColumn(const char* column, const DBRow* row) const {
    if (std::find(m_columns.begin(), m_columns.end(), column) == m_columns.end()) return nullptr;
    auto found = row->fields.find(column);
    return found == row->fields.end() ? nullptr : &found->second;
}

DBRow& FakeDBTable::AddRow(std::int32_t key) {
    m_rows.push_back(std::make_unique<DBRow>());
    m_rows.back()->key = key;
    return *m_rows.back();
}

void FakeDBTable::SetInteger(DBRow& row, const std::string& column, std::int32_t value) {
    DBField& field = row.fields[column];
    field.type = DBField::kInteger;
    field.integer = value;
}

void FakeDBTable::SetFloat(DBRow& row, const std::string& column, float value) {
    DBField& field = row.fields[column];
    field.type = DBField::kFloat;
    field.number = value;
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
    m_tables[name] = std::make_unique<FakeDBTable>(std::move(columns));
    return *m_tables[name];
}

const DBTable* FakeClientDatabase::FindTable(const char* name) const {
    if (!name) return nullptr;
    auto found = m_tables.find(name);
    return found == m_tables.end() ? nullptr : found->second.get();
}

std::vector<const DBRow*> FakeClientDatabase::FindRows(const DBTable* table, std::int32_t key) const {
    std::vector<const DBRow*> rows;
    for (const auto& [name, held] : m_tables) {
        if (held.get() != table) continue;
        for (const auto& row : held->m_rows) {
            if (key == kAllRows || row->key == key) rows.push_back(row.get());
        }
    }
    return rows;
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
