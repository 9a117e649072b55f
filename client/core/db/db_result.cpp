#include "client/core/db/db_result.h"

#include <cstring>

#include "client/core/db/client_database.h"

namespace {

std::u16string WidenBytes(const char* text) {
    std::u16string widened;
    for (const char* c = text ? text : ""; *c; ++c) {
        widened.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    return widened;
}

// The field of the named column when the row has it with one of the types.
bool FieldOfType(const FdbRowView& view, const char* column, std::uint32_t type, std::uint32_t other,
                 DBField& out) {
    if (!view.m_table || !view.m_row || !column) return false;
    if (!view.m_table->FindColumn(column, view.m_row, out)) return false;
    return out.type == type || out.type == other;
}

DBField FieldAtOrNull(const FdbRowView& view, std::uint32_t column) {
    DBField field;
    if (view.m_table && view.m_row) view.m_table->FieldAt(view.m_row, column, field);
    return field;
}

bool EqualsIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

}  // namespace

float DBField::Float() const {
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

std::int32_t DBTable::FindColumnNumber(const char* column) const {
    if (!column) return -1;
    const std::uint32_t count = ColumnCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* name = ColumnName(i);
        if (name && std::strcmp(name, column) == 0) return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool DBTable::FindColumn(const char* column, const DBRow* row, DBField& out) const {
    const std::int32_t number = FindColumnNumber(column);
    if (number < 0 || !row) return false;
    return FieldAt(row, static_cast<std::uint32_t>(number), out);
}

std::int32_t FdbRowView::KindOfFieldType(std::uint32_t type) {
    switch (type) {
        case DBField::kInteger:
        case DBField::kInteger2:
            return 2;
        case DBField::kFloat:
            return 6;
        case DBField::kText:
        case DBField::kText2:
            return 8;
        case DBField::kBool:
            return 1;
        case DBField::kInt64:
            return 4;
        case DBField::kUInt64:
            return 5;
        default:
            return -1;
    }
}

void FdbRowView::Read(const char* column, std::int32_t& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kInteger, DBField::kInteger, field)) out = field.Integer();
}

void FdbRowView::Read(const char* column, bool& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kBool, DBField::kBool, field)) out = (field.word & 0xFF) != 0;
}

void FdbRowView::Read(const char* column, float& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kFloat, DBField::kFloat, field)) out = field.Float();
}

void FdbRowView::Read(const char* column, std::int64_t& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kInt64, DBField::kInt64, field))
        out = static_cast<std::int64_t>(field.wide);
}

void FdbRowView::Read(const char* column, std::uint64_t& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kUInt64, DBField::kUInt64, field)) out = field.wide;
}

void FdbRowView::Read(const char* column, std::string& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kText, DBField::kText2, field))
        out = field.text ? field.text : "";
}

void FdbRowView::Read(const char* column, std::u16string& out) const {
    DBField field;
    if (FieldOfType(*this, column, DBField::kText, DBField::kText2, field)) out = WidenBytes(field.text);
}

std::uint32_t FdbRowView::FieldCount() const { return m_table && m_row ? m_table->FieldCount(m_row) : 0; }

const char* FdbRowView::ColumnName(std::uint32_t column) const {
    if (!m_table || column >= FieldCount()) return nullptr;
    return m_table->ColumnName(column);
}

std::int32_t FdbRowView::KindAt(std::uint32_t column) const {
    DBField field;
    if (!m_table || !m_row || !m_table->FieldAt(m_row, column, field)) return -1;
    return KindOfFieldType(field.type);
}

std::int32_t FdbRowView::KindOf(const char* column) const {
    if (!m_table) return -1;
    const std::int32_t number = m_table->FindColumnNumber(column);
    if (number < 0) return -1;
    return KindOfFieldType(m_table->ColumnType(static_cast<std::uint32_t>(number)));
}

std::int32_t FdbRowView::ReadInt32At(std::uint32_t column) const {
    return FieldAtOrNull(*this, column).Integer();
}
bool FdbRowView::ReadBoolAt(std::uint32_t column) const {
    return (FieldAtOrNull(*this, column).word & 0xFF) != 0;
}
float FdbRowView::ReadFloatAt(std::uint32_t column) const { return FieldAtOrNull(*this, column).Float(); }
double FdbRowView::ReadDoubleAt(std::uint32_t column) const { return ReadFloatAt(column); }
std::int64_t FdbRowView::ReadInt64At(std::uint32_t column) const {
    return static_cast<std::int64_t>(FieldAtOrNull(*this, column).wide);
}
std::uint64_t FdbRowView::ReadUInt64At(std::uint32_t column) const {
    return FieldAtOrNull(*this, column).wide;
}
std::string FdbRowView::ReadStringAt(std::uint32_t column) const {
    const DBField field = FieldAtOrNull(*this, column);
    return field.text ? field.text : "";
}
std::u16string FdbRowView::ReadWStringAt(std::uint32_t column) const {
    return WidenBytes(FieldAtOrNull(*this, column).text);
}

void DBResult::GetField(const char*, const char* column, std::int32_t* out) const {
    if (out) View().Read(column, *out);
}

void DBResult::GetField(const char*, const char* column, float* out) const {
    if (out) View().Read(column, *out);
}

void DBResult::GetField(const char*, const char* column, std::u16string* out) const {
    if (out) View().Read(column, *out);
}

FdbRowIterator::FdbRowIterator(const ClientDatabase* database, const DBTable* table, std::int32_t key)
    : m_database(database), m_table(table), m_key(key) {
    if (m_database && m_table) m_row = m_database->FirstRow(m_table, m_key, m_cursor);
    if (!m_row) m_cursor = DBRowCursor{};
}

FdbRowIterator& FdbRowIterator::operator++() {
    m_row = m_database && m_table && m_cursor.node ? m_database->NextRow(m_table, m_key, m_cursor) : nullptr;
    if (!m_row) m_cursor = DBRowCursor{};
    return *this;
}

FdbRowIterator FdbQueryResult::Begin(std::int32_t key) const {
    if (!m_database || !m_table) return End();
    return FdbRowIterator(m_database, m_table, key);
}

std::uint32_t FdbQueryResult::CountRows(std::int32_t key) const {
    if (!m_database || !m_table) return 0;
    return m_database->CountRows(m_table, key);
}

std::vector<const DBRow*> FdbQueryResult::Rows() const {
    if (!m_database || !m_table) return {};
    return m_database->FindRows(m_table, m_key);
}

std::vector<const DBRow*> ClientDatabase::FindRows(const DBTable* table, std::int32_t key) const {
    std::vector<const DBRow*> rows;
    if (!table) return rows;
    for (FdbRowIterator it(this, table, key); it != FdbQueryResult::End(); ++it) rows.push_back(it.m_row);
    return rows;
}

void RowViewList::Add(const FdbRowView& view) {
    if (view.m_row) m_views.push_back(view);
}

bool RowViewList::Contains(const char* tableName) const { return !Find(tableName).IsEmpty(); }

FdbRowView RowViewList::Find(const char* tableName) const {
    if (!tableName) return {};
    for (const FdbRowView& view : m_views) {
        const char* name = view.m_table ? view.m_table->TableName() : nullptr;
        if (name && EqualsIgnoringCase(name, tableName)) return view;
    }
    return {};
}
