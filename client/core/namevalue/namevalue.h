// NameValue: the typed key-value store that the subsystems pass around
// (settings, object configuration, named message fields, database rows,
// phrase parameters, script tables).
//
// A store maps wide-string keys to one NameValueEntry each. Keys compare code
// unit by code unit as unsigned numbers, case-sensitively; a key that is a
// prefix of another sorts first. Iteration follows this order. Dotted keys
// ("parent.child") form groups: the set of entries that share "parent.".
//
// No lock: a store is used by one thread at a time, by whoever owns it.
//
// Keys are passed as wide C strings; a null key is taken as the empty key.
// An absent key is not an error: getters report false / 0 / empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/namevalue/namevalue_entry.h"

struct lua_State;

class TiXmlElement;

class NameValue {
public:
    using EntryMap = std::map<std::u16string, NameValueEntry, std::less<>>;

    // External type code of a group: a key that only prefixes dotted keys.
    static constexpr std::int32_t kGroupCode = 10;

    // Kind <-> external type code of the serial forms and the script conversion.
    // TypeToTextCode gives -1 for kind invalid (and any number that is not a
    // kind); TextCodeToType reads 2 as int32 and 6 as uint32 and gives kind
    // invalid for 10 (group) and every code without a kind.
    static std::int32_t TypeToTextCode(std::int32_t kind);
    static std::int32_t TextCodeToType(std::int32_t code);

    // The one shared entry of kind invalid that lookups of absent keys return.
    static const NameValueEntry& SharedInvalidEntry();

    // ---- Bulk ----
    void Clear();
    std::int32_t Count() const;
    // Whether the key exists, of any kind (invalid included).
    bool Has(const char16_t* key) const;
    // True when the key existed and was removed.
    bool Remove(const char16_t* key);
    // Removes every entry whose key begins with the prefix; returns how many.
    std::int32_t RemoveByPrefix(const std::u16string& prefix);
    // The key's entry, or SharedInvalidEntry() when the key is absent.
    const NameValueEntry& GetEntry(const char16_t* key) const;
    // External type code of the key's entry; 10 when the key is absent but is
    // followed in key order by a key that begins with it and "."; else -1.
    std::int32_t GetTypeCode(const char16_t* key) const;

    // ---- Setters: create the key's entry or replace its kind and value ----
    void SetNone(const char16_t* key);
    void SetBool(const char16_t* key, bool value);
    void SetInt32(const char16_t* key, std::int32_t value);
    void SetUInt32(const char16_t* key, std::uint32_t value);
    void SetInt64(const char16_t* key, std::int64_t value);
    void SetUInt64(const char16_t* key, std::uint64_t value);
    void SetFloat(const char16_t* key, float value);
    void SetDouble(const char16_t* key, double value);
    void SetString(const char16_t* key, const char* value);  // null: empty text
    void SetString(const char16_t* key, const std::string& value);
    void SetWString(const char16_t* key, const char16_t* value);  // null: empty text
    void SetWString(const char16_t* key, const std::u16string& value);
    void SetBlob(const char16_t* key, const void* bytes, std::uint32_t length);
    // A copy of the entry, kind included (the only setter that stores time64).
    void SetEntry(const char16_t* key, const NameValueEntry& entry);
    // From an entry text: a type code, ":" and a value text ("1:42", "0:text").
    // The entry exists afterwards whatever the text holds: without ":" or with
    // a code that has no kind it is of kind invalid.
    void SetFromText(const char16_t* key, const char16_t* entryText);
    // The work of SetFromText on an entry that the caller has looked up.
    static void SetEntryFromText(NameValueEntry& entry, std::u16string_view entryText);

    // ---- Getters with an out-argument ----
    // The numeric ones return false only for an absent key; a kind that does
    // not convert stores 0 (false). The text ones also return false for a kind
    // that is neither string nor wstring. On false the argument is untouched.
    bool GetInt32(const char16_t* key, std::int32_t& out) const;
    bool GetUInt32(const char16_t* key, std::uint32_t& out) const;
    bool GetInt64(const char16_t* key, std::int64_t& out) const;
    bool GetUInt64(const char16_t* key, std::uint64_t& out) const;
    bool GetFloat(const char16_t* key, float& out) const;
    bool GetDouble(const char16_t* key, double& out) const;
    bool GetBool(const char16_t* key, bool& out) const;
    bool GetString(const char16_t* key, std::string& out) const;
    bool GetWString(const char16_t* key, std::u16string& out) const;

    // ---- Getters that return the value: 0 / false / empty when absent ----
    std::int32_t GetInt32Value(const char16_t* key) const;
    std::uint32_t GetUInt32Value(const char16_t* key) const;
    std::int64_t GetInt64Value(const char16_t* key) const;
    std::uint64_t GetUInt64Value(const char16_t* key) const;
    float GetFloatValue(const char16_t* key) const;
    double GetDoubleValue(const char16_t* key) const;
    bool GetBoolValue(const char16_t* key) const;
    std::int64_t GetTimeValue(const char16_t* key) const;
    std::string GetStringValue(const char16_t* key) const;
    std::u16string GetWStringValue(const char16_t* key) const;
    // A copy of the bytes of a bytes entry; empty for any other kind.
    std::vector<std::uint8_t> GetBinary(const char16_t* key) const;

    // The value text of the key's entry, after its external type code and ":"
    // when `withCode` is set ("1:42"); empty when the key is absent.
    std::u16string GetValueText(const char16_t* key, bool withCode) const;

    // ---- Copying between stores ----
    // Copies the entries (all of them, or those whose keys begin with `prefix`)
    // into the destination, replacing equal keys there. With `strip` the prefix
    // is cut from the destination keys and an entry whose key is the prefix
    // itself is skipped.
    void CopyTo(NameValue& destination, const char16_t* prefix = nullptr, bool strip = false) const;
    // As CopyTo, and removes every selected entry (skipped ones included) from
    // this store.
    void MoveTo(NameValue& destination, const char16_t* prefix = nullptr, bool strip = false);
    // Writes this store's values into the entries of `other` whose keys this
    // store also has and whose values differ; returns whether any changed.
    bool UpdateExisting(NameValue& other) const;

    // ---- Text form: "key=code:value" parts separated by "," or line feeds ----
    // Adds the entries of a text (equal keys are replaced, nothing is cleared).
    // Parts without "=" are ignored; a carriage return is part of its part.
    void ParseText(std::u16string_view text);
    void ParseText(const char16_t* text);  // null: nothing
    // Adds the entries of the delimited form: parts separated by U+001E, key
    // and entry text by the first U+001D; parts with an empty side are ignored.
    void ParseDelimited(std::u16string_view text);
    // The whole store as "key=code:value" lines in key order, without a final
    // line feed. Nothing is escaped: a key holding "=" or a value holding ","
    // or a line feed does not read back as written.
    std::u16string ToText() const;

    // ---- Binary form (little-endian, optionally zlib-compressed) ----
    // Keys longer than this many UTF-16 units cannot be written: the key length
    // is one byte that counts bytes.
    static constexpr std::size_t kMaxBinaryKeyUnits = 127;
    // Size of the uncompressed binary form; 0 for an empty store.
    std::uint64_t BinarySize() const;
    // Replaces `out` with the binary form (compressed when asked and zlib
    // succeeds). An empty store gives true and an empty `out`. False (and `out`
    // empty) when a key is longer than kMaxBinaryKeyUnits or the form would not
    // fit its 32-bit size fields.
    [[nodiscard]] bool WriteBinary(std::vector<std::uint8_t>& out, bool compress) const;
    // Replaces the content with the entries of the binary form in the `size`
    // bytes at `data`; returns the number of bytes the form occupied.
    // - null data: 0, the store unchanged;
    // - a form that runs past `size`: 0, the store empty;
    // - a compressed form whose sizes are 0, too large, or whose data does not
    //   inflate to exactly the announced size: 9, the store empty.
    std::uint32_t ReadBinary(const std::uint8_t* data, std::size_t size);

    // ---- XML form of the settings files ----
    // One ConfigurableOption element per entry (attributes name and type; the
    // value text split at "|" into ValueSet elements and each of those at "+"
    // into Value elements, empty pieces dropped). Keys are narrowed to their low
    // bytes; value texts are written as UTF-8.
    // Appends or refreshes the options under the given ConfigurableOptions
    // element; a null element is logged and ignored.
    void SerializeXML(TiXmlElement* options) const;
    // The same elements as one text without line breaks, for a new file.
    std::string SerializeXMLText() const;

    // ---- Access for the serial forms and the script conversion ----
    const EntryMap& Entries() const { return m_entries; }
    // The key's entry, created with kind none when absent.
    NameValueEntry& FindOrAdd(std::u16string_view key);
    // ---- Script values (namevalue_script.cpp, namevalue_script.h) ----
    // Pushes exactly one value: the key's entry as a script value (a group as
    // a table). Returns 1.
    int PushToScript(lua_State* state, const char16_t* key);
    // Stores the value on top of the stack under the key (nil removes it); the
    // stack is left as it was, except after a refused nested table.
    void StoreScriptValue(lua_State* state, const std::u16string& key);
    // Stores the table on top of the stack as the key's group.
    void StoreScriptTable(lua_State* state, const std::u16string& key);
    // A script method: object, key, value on the stack; stores the value under
    // the key. Returns 0. The caller raises the message on top of the stack as
    // a script error when NestedTableError() is set afterwards.
    int SetFromScript(lua_State* state);

    // Set when a script table being stored held a nested table.
    bool NestedTableError() const { return m_nestedTableError; }
    void SetNestedTableError(bool value) { m_nestedTableError = value; }

private:
    // The key as a view; a null pointer is the empty key.
    static std::u16string_view KeyView(const char16_t* key);
    // The entries whose keys begin with `prefix`, in key order.
    std::pair<EntryMap::const_iterator, EntryMap::const_iterator> PrefixRange(
        std::u16string_view prefix) const;
    const NameValueEntry* Find(const char16_t* key) const;

    EntryMap m_entries;
    bool m_nestedTableError = false;
};
