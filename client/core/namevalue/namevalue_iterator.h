// NameValueIterator: walks the entries of a NameValue in key order.
// The store must not be changed while an iterator is in use.
#pragma once

#include <cstdint>
#include <string>

#include "client/core/namevalue/namevalue.h"

class NameValueIterator {
public:
    NameValueIterator() = default;
    explicit NameValueIterator(const NameValue* store) { Begin(store); }

    // Positions on the first entry; on the end for an empty or null store.
    void Begin(const NameValue* store);
    bool AtEnd() const;
    // Advances and returns true; at the end stays there and returns false.
    bool Next();

    // The current key and entry; at the end the empty key and the shared
    // invalid entry.
    const std::u16string& Key() const;
    const NameValueEntry& Entry() const;

    // The current entry converted as NameValue::GetFloat, NameValue::GetUInt64
    // and NameValue::GetString read it (the empty text when it is no text).
    float GetFloat() const;
    std::uint64_t GetUInt64() const;
    std::string GetString() const;

private:
    const NameValue* m_store = nullptr;
    NameValue::EntryMap::const_iterator m_position{};
};
