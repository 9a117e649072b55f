#include "client/core/namevalue/namevalue.h"

#include <iterator>

namespace {

// External type code of each kind, indexed by kind + 1 (kinds -1 to 11).
constexpr std::int32_t kTextCodeOfKind[] = {
    -1,  // invalid
    11,  // none
    7,   // bool
    1,   // int32
    5,   // uint32
    8,   // int64
    9,   // uint64
    3,   // float
    4,   // double
    13,  // string
    0,   // wstring
    12,  // bytes
    14,  // time64
};

// Kind read for each external type code 0 to 14.
constexpr std::int32_t kKindOfTextCode[] = {
    NameValueEntry::kWString,  // 0
    NameValueEntry::kInt32,    // 1
    NameValueEntry::kInt32,    // 2: read alike, never written
    NameValueEntry::kFloat,    // 3
    NameValueEntry::kDouble,   // 4
    NameValueEntry::kUInt32,   // 5
    NameValueEntry::kUInt32,   // 6: read alike, never written
    NameValueEntry::kBool,     // 7
    NameValueEntry::kInt64,    // 8
    NameValueEntry::kUInt64,   // 9
    NameValueEntry::kInvalid,  // 10: a group is never stored
    NameValueEntry::kNone,     // 11
    NameValueEntry::kBytes,    // 12
    NameValueEntry::kString,   // 13
    NameValueEntry::kTime64,   // 14
};

}  // namespace

std::int32_t NameValue::TypeToTextCode(std::int32_t kind) {
    if (kind < -1 || kind >= static_cast<std::int32_t>(std::size(kTextCodeOfKind)) - 1) return -1;
    return kTextCodeOfKind[kind + 1];
}

std::int32_t NameValue::TextCodeToType(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(std::size(kKindOfTextCode)))
        return NameValueEntry::kInvalid;
    return kKindOfTextCode[code];
}

const NameValueEntry& NameValue::SharedInvalidEntry() {
    static const NameValueEntry invalid = [] {
        NameValueEntry entry;
        entry.SetInvalid();
        return entry;
    }();
    return invalid;
}

std::u16string_view NameValue::KeyView(const char16_t* key) {
    return key == nullptr ? std::u16string_view() : std::u16string_view(key);
}

const NameValueEntry* NameValue::Find(const char16_t* key) const {
    auto it = m_entries.find(KeyView(key));
    return it == m_entries.end() ? nullptr : &it->second;
}

NameValueEntry& NameValue::FindOrAdd(std::u16string_view key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) it = m_entries.emplace(std::u16string(key), NameValueEntry()).first;
    return it->second;
}

std::pair<NameValue::EntryMap::const_iterator, NameValue::EntryMap::const_iterator> NameValue::PrefixRange(
    std::u16string_view prefix) const {
    auto first = m_entries.lower_bound(prefix);
    auto last = first;
    while (last != m_entries.end() && last->first.starts_with(prefix)) ++last;
    return {first, last};
}

void NameValue::Clear() { m_entries.clear(); }

std::int32_t NameValue::Count() const { return static_cast<std::int32_t>(m_entries.size()); }

bool NameValue::Has(const char16_t* key) const { return Find(key) != nullptr; }

bool NameValue::Remove(const char16_t* key) {
    auto it = m_entries.find(KeyView(key));
    if (it == m_entries.end()) return false;
    m_entries.erase(it);
    return true;
}

std::int32_t NameValue::RemoveByPrefix(const std::u16string& prefix) {
    auto [first, last] = PrefixRange(prefix);
    auto removed = static_cast<std::int32_t>(std::distance(first, last));
    m_entries.erase(first, last);
    return removed;
}

const NameValueEntry& NameValue::GetEntry(const char16_t* key) const {
    const NameValueEntry* entry = Find(key);
    return entry != nullptr ? *entry : SharedInvalidEntry();
}

std::int32_t NameValue::GetTypeCode(const char16_t* key) const {
    std::u16string_view wanted = KeyView(key);
    // Only the first key at or after the wanted one is looked at.
    auto it = m_entries.lower_bound(wanted);
    if (it == m_entries.end()) return -1;
    const std::u16string& found = it->first;
    if (found == wanted) return TypeToTextCode(it->second.Kind());
    if (found.size() > wanted.size() && found.starts_with(wanted) && found[wanted.size()] == u'.')
        return kGroupCode;
    return -1;
}

void NameValue::SetNone(const char16_t* key) { FindOrAdd(KeyView(key)).SetNone(); }
void NameValue::SetBool(const char16_t* key, bool value) { FindOrAdd(KeyView(key)).SetBool(value); }
void NameValue::SetInt32(const char16_t* key, std::int32_t value) { FindOrAdd(KeyView(key)).SetInt32(value); }
void NameValue::SetUInt32(const char16_t* key, std::uint32_t value) {
    FindOrAdd(KeyView(key)).SetUInt32(value);
}
void NameValue::SetInt64(const char16_t* key, std::int64_t value) { FindOrAdd(KeyView(key)).SetInt64(value); }
void NameValue::SetUInt64(const char16_t* key, std::uint64_t value) {
    FindOrAdd(KeyView(key)).SetUInt64(value);
}
void NameValue::SetFloat(const char16_t* key, float value) { FindOrAdd(KeyView(key)).SetFloat(value); }
void NameValue::SetDouble(const char16_t* key, double value) { FindOrAdd(KeyView(key)).SetDouble(value); }
void NameValue::SetString(const char16_t* key, const char* value) {
    FindOrAdd(KeyView(key)).SetString(value);
}

void NameValue::SetString(const char16_t* key, const std::string& value) {
    FindOrAdd(KeyView(key)).SetString(std::string_view(value));
}

void NameValue::SetWString(const char16_t* key, const char16_t* value) {
    FindOrAdd(KeyView(key)).SetWString(value);
}

void NameValue::SetWString(const char16_t* key, const std::u16string& value) {
    FindOrAdd(KeyView(key)).SetWString(std::u16string_view(value));
}

void NameValue::SetBlob(const char16_t* key, const void* bytes, std::uint32_t length) {
    FindOrAdd(KeyView(key)).SetBlob(bytes, length);
}

void NameValue::SetEntry(const char16_t* key, const NameValueEntry& entry) {
    // Copy first: `entry` may belong to this store.
    NameValueEntry copy(entry);
    FindOrAdd(KeyView(key)) = std::move(copy);
}
