// NameValueEntry: the tagged value that a NameValue maps each key to.
//
// An entry is a kind and a payload of up to 64 bits. Narrow strings, wide
// strings and byte buffers live in a block that the entry owns: a 32-bit
// length (in characters or bytes), the data and one terminating zero unit.
// Copying an entry copies its block; replacing or destroying it frees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameValueEntry {
public:
    // Kind numbers. The external type codes of the serial forms are derived
    // from them by NameValue::TypeToTextCode.
    enum : std::int32_t {
        kInvalid = -1,
        kNone = 0,
        kBool = 1,
        kInt32 = 2,
        kUInt32 = 3,
        kInt64 = 4,
        kUInt64 = 5,
        kFloat = 6,
        kDouble = 7,
        kString = 8,   // narrow (8-bit) characters
        kWString = 9,  // wide (16-bit) characters
        kBytes = 10,
        kTime64 = 11,  // signed 64-bit seconds since 1970-01-01 00:00 UTC, or an identifier
    };

    // A new entry has kind none.
    NameValueEntry() noexcept = default;
    NameValueEntry(const NameValueEntry& other);
    NameValueEntry(NameValueEntry&& other) noexcept;
    NameValueEntry& operator=(const NameValueEntry& other);
    NameValueEntry& operator=(NameValueEntry&& other) noexcept;
    ~NameValueEntry();

    std::int32_t Kind() const { return m_kind; }

    // Setters: each releases the old block and stores the new kind and value.
    void SetInvalid();
    void SetNone();
    void SetBool(bool value);
    void SetInt32(std::int32_t value);
    void SetUInt32(std::uint32_t value);
    void SetInt64(std::int64_t value);
    void SetUInt64(std::uint64_t value);
    void SetFloat(float value);
    void SetDouble(double value);
    void SetIdentifier(std::int64_t value);  // kind time64
    // Up to the terminating zero; a null pointer stores the empty text.
    void SetString(const char* text);
    void SetString(std::string_view text);
    void SetWString(const char16_t* text);
    void SetWString(std::u16string_view text);
    // A copy of the bytes; a null pointer stores an empty buffer.
    void SetBlob(const void* bytes, std::uint32_t length);

    // The stored payload when the entry has the matching kind, else 0.
    bool PayloadBool() const;
    std::int32_t PayloadInt32() const;
    std::uint32_t PayloadUInt32() const;
    std::int64_t PayloadInt64() const;
    std::uint64_t PayloadUInt64() const;
    float PayloadFloat() const;
    double PayloadDouble() const;
    std::int64_t PayloadTime64() const;

    // The block of a string, wide string or byte entry: its length in units and
    // its data (followed by a zero unit). Empty for every other kind.
    std::uint32_t BlockLength() const;
    std::string_view StringView() const;      // kind string only
    std::u16string_view WStringView() const;  // kind wstring only
    const std::uint8_t* BlobData() const;     // kind bytes only, else null

    // Size of the payload in the binary form: bool 1; int32, uint32, float 4;
    // int64, uint64, double, time64 8; strings and bytes their data size (a wide
    // unit counts 2); none and invalid 0.
    std::uint32_t ByteSize() const;

    // The value text (see namevalue_entry_text.cpp).
    std::u16string ToText() const;
    // Sets the entry from a value text read for `kind`. Kind time64 is read as a
    // signed 64-bit integer and stored as int64; a kind outside -1..11 leaves the
    // entry unchanged.
    void SetFromText(std::int32_t kind, std::u16string_view text);

    // Value equality: int32 and uint32 compare by their 32 bits, int64 and
    // uint64 by their 64 bits, float and double by value (NaN is never equal),
    // narrow and wide strings by their text (narrow bytes widened), bytes by
    // length and content; other kinds equal only the same kind with the same
    // value.
    bool operator==(const NameValueEntry& other) const;
    bool operator!=(const NameValueEntry& other) const { return !(*this == other); }
    // Ordering consistent with ==: entries order first by their equality class
    // (invalid, none, bool, the 32-bit integers, the 64-bit integers, the two
    // floating kinds, the two texts, bytes, identifier, in that order), then by
    // value: integers of a class by the reading of the class's lower kind
    // (signed), floating values as doubles, texts and bytes shorter first and
    // then unit by unit as unsigned values. Two entries that are == are never <.
    bool operator<(const NameValueEntry& other) const;

    bool IsNone() const { return m_kind == kNone; }
    // Copies another entry of any kind.
    void Assign(const NameValueEntry& other) { *this = other; }

    // Checked getters: false, and `out` unchanged, unless the entry has the
    // getter's kind. GetString also takes a wide text (each unit reduced to its
    // low byte), GetWString a narrow one (each byte widened).
    bool GetBool(std::uint8_t& out) const;
    bool GetInt32(std::int32_t& out) const;
    bool GetUInt32(std::uint32_t& out) const;
    bool GetInt64(std::int64_t& out) const;
    bool GetUInt64(std::uint64_t& out) const;
    bool GetIdentifier(std::int64_t& out) const;
    bool GetFloat(float& out) const;
    bool GetDouble(double& out) const;
    bool GetString(std::string& out) const;
    bool GetWString(std::u16string& out) const;
    bool GetBlob(std::vector<std::uint8_t>& out) const;
    bool GetStringData(const char*& out) const;
    bool GetWStringData(const char16_t*& out) const;
    bool GetBlobData(const std::uint8_t*& data, std::uint32_t& length) const;

private:
    void Release() noexcept;
    // Allocates a block of `length` units of `unitSize` bytes plus a zero unit
    // and copies `data` into it; the old block stays until the caller replaces it.
    static std::uint8_t* MakeBlock(const void* data, std::uint32_t length, std::uint32_t unitSize);
    void StoreBlock(std::int32_t kind, const void* data, std::uint32_t length, std::uint32_t unitSize);
    bool HasBlock() const { return m_kind == kString || m_kind == kWString || m_kind == kBytes; }
    const std::uint8_t* BlockData() const;

    std::int32_t m_kind = kNone;
    union Payload {
        bool b;
        std::int32_t i32;
        std::uint32_t u32;
        std::int64_t i64;
        std::uint64_t u64;
        float f;
        double d;
        std::uint8_t* block;  // u32 length, data, zero unit
    } m_payload{.u64 = 0};
};
