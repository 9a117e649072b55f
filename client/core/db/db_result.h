#pragma once
// Rows of the client database as game code outside the database module sees
// them: a table, a row of it, the typed readers of the row's columns, and the
// query result with its row iterator that the game-object interface answers
// to DBTableQueryRequest (5001) and DBRowByIdRequest (5030).
//
// The database module owns the tables; its table class implements DBTable.
// The references stay valid while the database stays loaded; their holder
// never frees them.
#include <cstdint>
#include <string>
#include <vector>

// One row of a table; only the database module knows its layout.
struct DBRow;
class ClientDatabase;

// One field of a row: its type code and its value, decoded from the row.
struct DBField {
    // The field types of the database file.
    static constexpr std::uint32_t kNull = 0;
    static constexpr std::uint32_t kInteger = 1;   // 32-bit signed integer
    static constexpr std::uint32_t kInteger2 = 2;  // 32-bit integer, read like kInteger
    static constexpr std::uint32_t kFloat = 3;
    static constexpr std::uint32_t kText = 4;
    static constexpr std::uint32_t kBool = 5;
    static constexpr std::uint32_t kInt64 = 6;
    static constexpr std::uint32_t kUInt64 = 7;
    static constexpr std::uint32_t kText2 = 8;  // the long-text kind

    static bool IsText(std::uint32_t type) { return type == kText || type == kText2; }

    std::uint32_t type = kNull;
    std::uint32_t word = 0;      // the value word: integer, float bits, bool in the low byte
    std::uint64_t wide = 0;      // the 8 bytes of kInt64 and kUInt64
    const char* text = nullptr;  // narrow, zero-terminated; for the text kinds, null otherwise

    std::int32_t Integer() const { return static_cast<std::int32_t>(word); }
    float Float() const;
};

class DBTable {
public:
    virtual ~DBTable() = default;

    virtual const char* TableName() const = 0;
    virtual std::uint32_t ColumnCount() const = 0;
    // The column's name and declared type; null and 0 for a number out of range.
    virtual const char* ColumnName(std::uint32_t column) const = 0;
    virtual std::uint32_t ColumnType(std::uint32_t column) const = 0;
    // The number of fields the row holds (a damaged row may hold fewer or
    // more than the table's columns), and one of them; false when the number
    // is not below the row's field count.
    virtual std::uint32_t FieldCount(const DBRow* row) const = 0;
    virtual bool FieldAt(const DBRow* row, std::uint32_t index, DBField& out) const = 0;

    // The number of the column of that name (exact, bytewise), or -1.
    std::int32_t FindColumnNumber(const char* column) const;
    // The row's field for the named column; false when the table has no such
    // column or the row holds no field for it.
    bool FindColumn(const char* column, const DBRow* row, DBField& out) const;
};

// A table and one of its rows: what the row iterator yields and the typed
// readers read.
struct FdbRowView {
    // The value kinds of typed values that the readers report (KindAt, KindOf).
    static std::int32_t KindOfFieldType(std::uint32_t type);

    // Readers by column name: each writes `out` only when the column exists
    // in the row and its field has the reader's type; otherwise `out` keeps
    // its value.
    void Read(const char* column, std::int32_t& out) const;   // type 1 only
    void Read(const char* column, bool& out) const;           // type 5
    void Read(const char* column, float& out) const;          // type 3
    void Read(const char* column, std::int64_t& out) const;   // type 6
    void Read(const char* column, std::uint64_t& out) const;  // type 7
    void Read(const char* column, std::string& out) const;    // types 4, 8
    // Types 4 and 8; each byte becomes one character (no code page, no UTF-8).
    void Read(const char* column, std::u16string& out) const;

    // Readers by column number, for a loop from 0 to FieldCount(); they take
    // no type into account (choose by KindAt). Out of range: 0, empty.
    std::uint32_t FieldCount() const;
    const char* ColumnName(std::uint32_t column) const;  // null out of range
    std::int32_t KindAt(std::uint32_t column) const;     // by the field's type; -1 out of range
    std::int32_t KindOf(const char* column) const;       // by the column's declared type; -1 unknown
    std::int32_t ReadInt32At(std::uint32_t column) const;
    bool ReadBoolAt(std::uint32_t column) const;
    float ReadFloatAt(std::uint32_t column) const;
    double ReadDoubleAt(std::uint32_t column) const;
    std::int64_t ReadInt64At(std::uint32_t column) const;
    std::uint64_t ReadUInt64At(std::uint32_t column) const;
    std::string ReadStringAt(std::uint32_t column) const;
    std::u16string ReadWStringAt(std::uint32_t column) const;

    bool IsEmpty() const { return m_row == nullptr; }

    const DBTable* m_table = nullptr;
    const DBRow* m_row = nullptr;  // null: no row
};

struct DBResult {
    // Each writes `out` only when the row is not null and the column exists
    // and holds a value of the reader's kind; otherwise `out` keeps what the
    // caller put there (the default). The table name is not used.
    void GetField(const char* table, const char* column, std::int32_t* out) const;  // kind 1 only
    void GetField(const char* table, const char* column, float* out) const;         // kind 3 only
    // Kinds 4 and 8; each byte becomes one character (no code page, no UTF-8).
    void GetField(const char* table, const char* column, std::u16string* out) const;

    FdbRowView View() const { return FdbRowView{m_table, m_row}; }

    const DBTable* m_table = nullptr;
    const DBRow* m_row = nullptr;  // null: no row
};

// Where a walk over the rows of a table stands; only the database that made
// it reads it.
struct DBRowCursor {
    std::uint32_t bucket = 0;
    const void* node = nullptr;  // null: at the end
};

// Walks the visible rows of one key (or, for key -1, of the whole table) in
// the database's row order. Advancing allocates nothing.
class FdbRowIterator {
public:
    FdbRowIterator() = default;
    FdbRowIterator(const ClientDatabase* database, const DBTable* table, std::int32_t key);

    FdbRowIterator& operator++();
    // Compares only the rows the two iterators stand on.
    bool operator!=(const FdbRowIterator& other) const { return m_cursor.node != other.m_cursor.node; }
    bool operator==(const FdbRowIterator& other) const { return m_cursor.node == other.m_cursor.node; }
    FdbRowView operator*() const { return FdbRowView{m_table, m_row}; }

    const ClientDatabase* m_database = nullptr;
    const DBTable* m_table = nullptr;
    std::int32_t m_key = -1;
    DBRowCursor m_cursor;
    const DBRow* m_row = nullptr;
};

// The answer to DBRowByIdRequest (5030): the table and its first row whose
// key column matches (null when none or when the whole table was asked for).
struct FdbQueryResult {
    // The visible rows of the key (every visible row for key -1), first the
    // first one; the end iterator without a table.
    FdbRowIterator Begin(std::int32_t key) const;
    FdbRowIterator Begin() const { return Begin(m_key); }
    static FdbRowIterator End() { return FdbRowIterator{}; }
    // True when the result holds no row of its key.
    bool IsEmpty() const { return m_row == nullptr; }
    // The rows of the key from the first one on (every row of the table for
    // -1), hidden rows included.
    std::uint32_t CountRows(std::int32_t key) const;

    // The visible rows of the result's key, in row order; empty without a table.
    std::vector<const DBRow*> Rows() const;
    // One row of the walk as a DBResult, for its column readers.
    DBResult Row(const DBRow* row) const { return DBResult{m_table, row}; }

    // A range over the visible rows of the result's key.
    FdbRowIterator begin() const { return Begin(m_key); }
    FdbRowIterator end() const { return End(); }

    const DBTable* m_table = nullptr;
    const DBRow* m_row = nullptr;
    const ClientDatabase* m_database = nullptr;  // the database that answered
    std::int32_t m_key = -1;
};

// The rows of several tables that the game-object interface collects.
class RowViewList {
public:
    bool IsEmpty() const { return m_views.empty(); }
    // Appends the view unless its row is null.
    void Add(const FdbRowView& view);
    // The first view whose table name equals the name ignoring letter case.
    bool Contains(const char* tableName) const;
    FdbRowView Find(const char* tableName) const;  // {null, null} when none

    std::vector<FdbRowView> m_views;
};
