#include "client/core/db/db_result.h"

#include "client/core/db/client_database.h"

namespace {

const DBField* FindResultField(const DBResult& result, const char* column) {
    if (!result.m_row || !result.m_table || !column) return nullptr;
    return result.m_table->FindColumn(column, result.m_row);
}

}  // namespace

void DBResult::GetField(const char*, const char* column, std::int32_t* out) const {
    const DBField* field = FindResultField(*this, column);
    if (field && out && field->type == DBField::kInteger) *out = field->integer;
}

void DBResult::GetField(const char*, const char* column, float* out) const {
    const DBField* field = FindResultField(*this, column);
    if (field && out && field->type == DBField::kFloat) *out = field->number;
}

void DBResult::GetField(const char*, const char* column, std::u16string* out) const {
    const DBField* field = FindResultField(*this, column);
    if (!field || !out || (field->type != DBField::kText && field->type != DBField::kText2)) return;
    std::u16string widened;
    for (const char* c = field->text ? field->text : ""; *c; ++c) {
        widened.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    *out = std::move(widened);
}

std::vector<const DBRow*> FdbQueryResult::Rows() const {
    if (!m_database || !m_table) return {};
    return m_database->FindRows(m_table, m_key);
}
